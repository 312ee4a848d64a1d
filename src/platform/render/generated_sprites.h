// The UI sprites, drawn by our code at start-up: each is a Sprite and a Texture2D registered in
// Resources under the same name, so `Sprite::Load(name)` finds it and the renderer its pixels.
#pragma once

#include <string>
#include <vector>

namespace rl {

/// Registers every generated sprite (names in `GeneratedSpriteNames`); the pixels are drawn on
/// first use.
void RegisterGeneratedSprites();
std::vector<std::string> GeneratedSpriteNames();

}  // namespace rl
