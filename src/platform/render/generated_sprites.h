// The UI sprites, drawn by our code at start-up: each is a Sprite and a Texture2D registered in
// Resources under the same name, so `Sprite::Load(name)` finds it and the renderer its pixels.
#pragma once

#include "platform/scene/math.h"

#include <functional>
#include <string>
#include <vector>

namespace rl {

/// One drawn sprite: its size, slicing border, and the colour of each pixel at (x, y) in pixels
/// from the centre (y up).
struct SpriteRecipe {
  std::string name;
  int width, height;
  Vector4 border{0.0f};
  std::function<Color(float x, float y)> shade;
};

/// Registers the sprite of `recipe` and its texture, whose pixels are drawn on first load.
void RegisterDrawnSprite(const SpriteRecipe& recipe);

/// Registers every generated sprite (names in `GeneratedSpriteNames`); the pixels are drawn on
/// first use.
void RegisterGeneratedSprites();
std::vector<std::string> GeneratedSpriteNames();

}  // namespace rl
