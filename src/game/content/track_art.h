// The tracks' looks: the eight sky themes with their fog, the road material and its sixteen
// surfaces, and the shared materials of the props. One instance of each for the whole run.
#pragma once

#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/math.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace rl {
class Transform;
}

namespace rl::game {

inline constexpr int kThemeCount = 8;

/// Sky of each theme, in theme order (green, blue, tan, yellowish, purple, green-purple,
/// green-pink, blood red).
const std::vector<std::shared_ptr<Material>>& SkyMaterials();
/// Fog of each theme, matching the sky's horizon.
const std::vector<Color>& FogColors();
/// The road strips' material; the track builder sets its surface.
const std::shared_ptr<Material>& RoadMaterial();
/// Road surfaces 0 to 15, two per theme in the track builder's order (0-1 tan, 2-3 green, ...),
/// each one lane wide and 8 m long, repeating along the road.
const std::vector<std::shared_ptr<Texture2D>>& RoadTextures();
/// A prize zone's painted line: the multiplier ("x3") on the zone's colour, for a line
/// `widthOverDepth` times as wide as it is deep.
std::shared_ptr<Texture2D> MultiplierTexture(int multiplier, float widthOverDepth);
/// Colour of a prize zone, brighter the higher it pays.
Color MultiplierColor(int multiplier);

/// Plain lit material of `color`, shared by every prop of that colour.
std::shared_ptr<Material> PropMaterial(Color color);
/// Glowing material of `color` (lamps, light panels).
std::shared_ptr<Material> GlowMaterial(Color color);
/// A box prop of `size` metres at `local` under `parent`.
void AddPropBox(const std::string& name, Transform& parent, Vector3 local, Vector3 size,
                std::shared_ptr<Material> material);
/// Lamp posts every `spacing` metres along a road strip from z = `fromZ` to `toZ`, one row
/// on each side, the lamp arm reaching over the road.
void AddLampPosts(Transform& parent, float left, float right, float fromZ, float toZ, float spacing,
                  Color poleColor, Color lampColor);
/// Repeatable scatter for placing and shading editor data: 0..1 from two numbers and a salt.
float Hash01(int a, int b, int salt);

}  // namespace rl::game
