/*
 * Draws four pictures from formulas and registers them as sprites. The painters measure x and y in
 * pixels from the picture's centre and return one pixel's colour: each shape gives a coverage from
 * 0 to 1, and Over lays its colour on what is there, so later shapes cover earlier ones. Pictures
 * pairs each painter with its name and size, and RegisterFailureSprites hands over the names not
 * yet known.
 */
#include "game/failures/failure_sprites.h"

#include "platform/render/generated_sprites.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/texture.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace rl::game {

namespace {

using paint::Disc;
using paint::Over;
using paint::Ring;
using paint::RoundedRect;

/// Coverage of the triangle a, b, c with a soft one-pixel edge.
float Triangle(float x, float y, Vector2 a, Vector2 b, Vector2 c) {
  // Signed distance of the pixel from the line through p and q; the two points must differ, or the
  // division is by zero.
  auto edge = [x, y](Vector2 p, Vector2 q) {
    const Vector2 d = q - p;
    return (d.x * (y - p.y) - d.y * (x - p.x)) / std::hypot(d.x, d.y);
  };
  // Either winding: inside is where all three edges agree.
  const float ab = edge(a, b), bc = edge(b, c), ca = edge(c, a);
  const float inside = std::max(std::min({ab, bc, ca}), std::min({-ab, -bc, -ca}));
  return Mathf::Clamp01(inside + 0.5f);
}

/// A star burst of `points` spikes between radii `inner` and `outer`.
float Burst(float x, float y, int points, float inner, float outer) {
  // A whole number of points makes the wave meet itself where atan2 jumps from π to −π. Squaring
  // it narrows the spikes: with 9 points, 60 and 124, the radius is 124 at 0°, 76 at 10° and 60 at
  // 20°.
  const float angle = std::atan2(y, x);
  const float wave = 0.5f + 0.5f * std::cos(angle * static_cast<float>(points));
  const float r = inner + (outer - inner) * wave * wave;
  return Mathf::Clamp01(r - std::hypot(x, y) + 0.5f);
}

Color EngineBlast(float x, float y) {
  const Color fire{1.0f, 0.42f, 0.08f, 1.0f};
  const Color flash{1.0f, 0.86f, 0.25f, 1.0f};
  const Color metal{0.22f, 0.23f, 0.27f, 1.0f};
  Color c = Over(Color::Clear(), fire, Burst(x, y, 9, 60.0f, 124.0f));
  c = Over(c, flash, Burst(x, y, 9, 44.0f, 84.0f));
  // The block, its head and a crack through it.
  c = Over(c, metal, RoundedRect(x, y + 14.0f, 58.0f, 40.0f, 10.0f));
  c = Over(c, metal, RoundedRect(x, y - 40.0f, 40.0f, 14.0f, 6.0f));
  c = Over(c, {0.45f, 0.47f, 0.52f, 1.0f}, RoundedRect(x, y + 14.0f, 46.0f, 28.0f, 6.0f));
  // The crack is a sine line about 6 px wide, cut to y from −16 to 44 so that it runs from the
  // block into the head.
  const float crack = Mathf::Clamp01(3.0f - std::fabs(x - 10.0f * std::sin(y * 0.18f)) + 0.5f) *
                      (std::fabs(y - 14.0f) < 30.0f ? 1.0f : 0.0f);
  return Over(c, fire, crack);
}

Color FuelCan(float x, float y) {
  const Color red{0.86f, 0.16f, 0.12f, 1.0f};
  const Color dark{0.45f, 0.06f, 0.05f, 1.0f};
  Color c = Over(Color::Clear(), dark, RoundedRect(x, y + 8.0f, 74.0f, 92.0f, 18.0f));
  c = Over(c, red, RoundedRect(x, y + 8.0f, 66.0f, 84.0f, 14.0f));
  // Handle and spout.
  c = Over(c, dark, Ring(x + 20.0f, y - 96.0f, 12.0f, 22.0f) * (y > 84.0f ? 1.0f : 0.0f));
  c = Over(c, dark, RoundedRect(x - 56.0f, y - 92.0f, 14.0f, 22.0f, 6.0f));
  // The gauge with its needle on empty.
  c = Over(c, Color::White(), Disc(x, y + 16.0f, 36.0f));
  c = Over(c, dark, Ring(x, y + 16.0f, 30.0f, 36.0f));
  // The needle is the set of pixels within about 4 px of the segment from hub to tip; clamping t
  // rounds its ends. It is 29.5 px long, just reaching the rim at 30.
  const Vector2 hub{0.0f, -16.0f};
  const Vector2 tip{-26.0f, -30.0f};
  const Vector2 p{x, y};
  const Vector2 ab = tip - hub;
  const float t = Mathf::Clamp01(glm::dot(p - hub, ab) / glm::dot(ab, ab));
  c = Over(c, red, Mathf::Clamp01(4.5f - glm::length(p - (hub + ab * t))));
  return Over(c, dark, Disc(x, y + 16.0f, 7.0f));
}

Color VideoBadge(float x, float y) {
  Color c = Over(Color::Clear(), Color::White(), RoundedRect(x, y, 44.0f, 32.0f, 10.0f));
  return Over(c, {0.12f, 0.55f, 0.24f, 1.0f}, Triangle(x, y, {-12.0f, -16.0f}, {-12.0f, 16.0f}, {18.0f, 0.0f}));
}

// Shapes have fixed pixel sizes, so a picture must be large enough for them: the ring's radius of
// 126 needs the 128 px on each side of the centre.
std::vector<SpriteRecipe> Pictures() {
  return {
      {kCountdownRingSprite,
       256,
       256,
       {},
       [](float x, float y) { return Color::White().WithAlpha(Ring(x, y, 100.0f, 126.0f)); }},
      {kEngineBlastSprite, 256, 256, {}, EngineBlast},
      {kFuelCanSprite, 192, 224, {}, FuelCan},
      {kVideoBadgeSprite, 96, 72, {}, VideoBadge},
  };
}

}  // namespace

void RegisterFailureSprites() {
  for (const SpriteRecipe& picture : Pictures())
    if (!Resources::Has<Sprite>(picture.name)) RegisterDrawnSprite(picture);
}

}  // namespace rl::game
