// The shop's car models: each player car's look baked into one mesh whose colours come from one
// shared paint atlas, so a single material tints the whole car (black for a locked car's
// silhouette). Boss cars keep their lights in a second sub-mesh: their paint is drawn with the
// material all boss cars share.
#pragma once

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

#include <memory>

namespace rl::game {

/// The atlas the baked models sample: one row of paint texels per car, hard-edged.
std::shared_ptr<Texture2D> CarPaintAtlas();

/// Car `index`'s look as one mesh in the model's own space (built once per run). Boss cars 6-11:
/// sub-mesh 0 the paint, sub-mesh 1 the lights; other cars one sub-mesh.
std::shared_ptr<Mesh> BakedCarModel(int index);

}  // namespace rl::game
