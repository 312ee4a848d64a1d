/*
 * Draws the event screen's pictures from formulas instead of image files. Small shape functions
 * turn a point, measured from the picture's centre with y upwards, into a coverage from 0 to 1;
 * painters layer colours by that coverage, and a table pairs each painter with a sprite name and
 * size. Registration hands the table's entries to the resource store, and must come before the
 * screen's widgets ask for those names.
 */
#include "game/content/event_screen_sprites.h"

#include "platform/render/generated_sprites.h"
#include "platform/render/procedural_textures.h"
#include "platform/scene/math.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace rl::game {

namespace {

using paint::Disc;
using paint::Over;
using paint::PolygonDistance;
using paint::RoundedRect;

using Shade = std::function<Color(float x, float y)>;

// Turns a signed distance, negative inside the shape, into coverage with a soft edge one unit
// wide: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Fill(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Clamping t to the ends of a-b gives the stroke round caps. hw is half its width; a and b must
// differ, or the division is 0/0.
float Segment(float x, float y, Vector2 a, Vector2 b, float hw) {
  const Vector2 p{x, y};
  const Vector2 ab = b - a;
  const float t = Mathf::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
  return Mathf::Clamp01(hw + 0.5f - glm::length(p - (a + ab * t)));
}

float PlayTriangle(float x, float y) {
  return Fill(PolygonDistance(x, y, {{-34.0f, -48.0f}, {-34.0f, 48.0f}, {50.0f, 0.0f}}));
}

/// A stack of three coins, seen from the side.
float CoinStack(float x, float y) {
  float c = 0.0f;
  // The coins' centres lie at y = -34, -6 and 22.
  for (int i = 0; i < 3; ++i) c = std::max(c, RoundedRect(x, y + 34.0f - 28.0f * static_cast<float>(i), 48.0f, 12.0f, 12.0f));
  return c;
}

/// A film camera: a body and a lens wedge.
float Camera(float x, float y) {
  const float body = RoundedRect(x + 12.0f, y, 40.0f, 30.0f, 8.0f);
  const float lens = Fill(PolygonDistance(x, y, {{30.0f, 0.0f}, {62.0f, 26.0f}, {62.0f, -26.0f}}));
  return std::max(body, lens);
}

/// A round badge 256 px across: rim, face, shine and a white emblem.
Shade Badge(Color face, std::function<float(float, float)> emblem, Color emblemColor) {
  // Captures by copy, since the returned painter outlives this call's arguments.
  return [=](float x, float y) {
    Color c = Over(Color::Clear(), {0.0f, 0.0f, 0.0f, 0.35f}, Disc(x, y + 8.0f, 124.0f));
    c = Over(c, Color::White(), Disc(x, y, 120.0f));
    c = Over(c, face, Disc(x, y, 106.0f));
    // Multiplying by the second disc keeps the shine inside the face.
    c = Over(c, Color::White().WithAlpha(0.16f), Disc(x + 30.0f, y - 40.0f, 50.0f) * Disc(x, y, 100.0f));
    return Over(c, emblemColor, emblem(x, y));
  };
}

/// A pennant on a pole.
float Flag(float x, float y) {
  const float pole = RoundedRect(x + 30.0f, y, 4.0f, 52.0f, 3.0f);
  const float cloth = Fill(PolygonDistance(x, y, {{-26.0f, 50.0f}, {-26.0f, 8.0f}, {40.0f, 29.0f}}));
  return std::max(pole, cloth);
}

float Tick(float x, float y) {
  // Both strokes share the point (-8, -22), so their round caps close the corner.
  return std::max(Segment(x, y, {-30.0f, 2.0f}, {-8.0f, -22.0f}, 9.0f), Segment(x, y, {-8.0f, -22.0f}, {32.0f, 26.0f}, 9.0f));
}

/// Six arms with two barbs each.
float Snowflake(float x, float y) {
  float c = Disc(x, y, 6.0f);
  for (int arm = 0; arm < 6; ++arm) {
    const float a = static_cast<float>(arm) * std::numbers::pi_v<float> / 3.0f;
    const Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    // max merges overlapping strokes without adding up their coverage.
    c = std::max(c, Segment(x, y, {0.0f, 0.0f}, d * 56.0f, 4.0f));
    // On arm 0 the inner barbs run from (24, 0) to (36, ±14).
    for (float at : {24.0f, 40.0f})
      for (float side : {-1.0f, 1.0f}) c = std::max(c, Segment(x, y, d * at, d * (at + 12.0f) + n * side * 14.0f, 3.0f));
  }
  return c;
}

// The flag and snowflake are plain white with coverage as alpha, so a widget's tint can colour
// them.
std::vector<SpriteRecipe> Pictures() {
  const Color white = Color::White();
  return {
      {kStartPlaySprite, 256, 256, {}, Badge({0.16f, 0.72f, 0.30f, 1.0f}, PlayTriangle, white)},
      {kStartCoinsSprite, 256, 256, {}, Badge({1.0f, 0.70f, 0.10f, 1.0f}, CoinStack, white)},
      {kStartVideoSprite, 256, 256, {}, Badge({0.92f, 0.15f, 0.12f, 1.0f}, Camera, white)},
      {kStageFlagSprite, 128, 128, {}, [=](float x, float y) { return white.WithAlpha(Flag(x, y)); }},
      {kStageDoneSprite, 128, 128, {}, [=](float x, float y) {
         Color c = Over(Color::Clear(), white, Disc(x, y, 56.0f));
         c = Over(c, {0.18f, 0.66f, 0.28f, 1.0f}, Disc(x, y, 48.0f));
         return Over(c, white, Tick(x, y));
       }},
      {kSnowflakeSprite, 128, 128, {}, [=](float x, float y) { return white.WithAlpha(Snowflake(x, y)); }},
  };
}

}  // namespace

void RegisterEventScreenSprites() {
  // Names already registered are skipped, so building the screen again is harmless.
  for (const SpriteRecipe& picture : Pictures())
    if (!Resources::Has<Sprite>(picture.name)) RegisterDrawnSprite(picture);
}

}  // namespace rl::game
