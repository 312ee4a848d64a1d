// White line icons for the settings toggles, the name button and the panels' close buttons, and
// the seasonal event's gift, drawn on first use.
#include "game/content/settings_sprites.h"

#include "platform/render/generated_sprites.h"
#include "platform/render/procedural_textures.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rl::game {

namespace {

using paint::Disc;
using paint::Over;
using paint::RoundedRect;

/// Coverage of a ring between radii `inner` and `outer`.
float Band(float x, float y, float inner, float outer) {
  // Multiplying by the inverse of the inner coverage cuts the hole, so `inner` has to stay below
  // `outer` for a ring to remain.
  return Disc(x, y, outer) * (1.0f - Disc(x, y, inner));
}

/// Coverage of a stroke of half width `hw` from a to b.
float Stroke(float x, float y, Vector2 a, Vector2 b, float hw) {
  const Vector2 p{x, y};
  const Vector2 ab = b - a;
  // Clamping keeps the nearest point between the ends, which rounds them. The points a and b must
  // differ, or this divides zero by zero.
  const float t = Mathf::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
  // The edge fades over one unit centred on `hw`: with 3.5, coverage is 1 at distance 3, 0.5 at
  // 3.5 and 0 at 4.
  return Mathf::Clamp01(hw + 0.5f - glm::length(p - (a + ab * t)));
}

float Speaker(float x, float y) {
  float c = RoundedRect(x + 22.0f, y, 8.0f, 10.0f, 2.0f);
  // The cone widens to the right of the box.
  if (x > -16.0f && x < 2.0f) c = std::max(c, Mathf::Clamp01(10.0f + (x + 16.0f) * 0.9f - std::fabs(y) + 0.5f));
  // Two sound waves around (2, 0); the wedge test keeps only the part of each ring that opens to
  // the right, so at x = 10 it ends at y = ±14.
  for (float r : {16.0f, 28.0f})
    if (x > 4.0f && std::fabs(y) < x * 1.4f) c = std::max(c, Band(x - 2.0f, y, r - 3.0f, r + 3.0f));
  return c;
}

float Phone(float x, float y) {
  // The screen's cutout sits one unit low, leaving a rim of 8 above it and 6 below.
  const float body = RoundedRect(x, y, 14.0f, 26.0f, 5.0f) * (1.0f - RoundedRect(x, y + 1.0f, 9.0f, 19.0f, 2.0f));
  float waves = 0.0f;
  for (float side : {-1.0f, 1.0f})
    for (float dx : {24.0f, 33.0f})
      waves = std::max(waves, Stroke(x, y, {side * dx, -10.0f}, {side * dx, 10.0f}, 2.5f));
  return std::max(body, waves);
}

// Strokes are merged with the maximum, not a sum, so coverage stays within 1 where they cross.
float Lever(float x, float y) {
  float c = Stroke(x, y, {-24.0f, 22.0f}, {-24.0f, -22.0f}, 3.5f);
  c = std::max(c, Stroke(x, y, {24.0f, 22.0f}, {24.0f, -22.0f}, 3.5f));
  c = std::max(c, Stroke(x, y, {-24.0f, 0.0f}, {24.0f, 0.0f}, 3.5f));
  c = std::max(c, Stroke(x, y, {0.0f, 22.0f}, {0.0f, -22.0f}, 3.5f));
  return std::max(c, Disc(x, y - 22.0f, 9.0f));
}

/// Two axes and a line climbing across them.
float Chart(float x, float y) {
  float c = std::max(Stroke(x, y, {-30.0f, 30.0f}, {-30.0f, -30.0f}, 3.0f),
                     Stroke(x, y, {-30.0f, -30.0f}, {32.0f, -30.0f}, 3.0f));
  const Vector2 points[] = {{-20.0f, -18.0f}, {-6.0f, 6.0f}, {6.0f, -6.0f}, {28.0f, 26.0f}};
  // Four points give three segments; another point needs a higher bound here.
  for (int i = 0; i < 3; ++i) c = std::max(c, Stroke(x, y, points[i], points[i + 1], 3.5f));
  return c;
}

float Pencil(float x, float y) {
  float c = Stroke(x, y, {-20.0f, -20.0f}, {18.0f, 18.0f}, 7.0f);
  c *= 1.0f - Stroke(x, y, {10.0f, 2.0f}, {2.0f, 10.0f}, 1.5f);  // the band under the eraser
  // Added after the band is cut. The ends lie about 8.5 apart and the half widths sum to 10, so
  // tip and body join.
  return std::max(c, Stroke(x, y, {-30.0f, -30.0f}, {-26.0f, -26.0f}, 3.0f));
}

float Cross(float x, float y) {
  return std::max(Stroke(x, y, {-20.0f, -20.0f}, {20.0f, 20.0f}, 5.0f),
                  Stroke(x, y, {-20.0f, 20.0f}, {20.0f, -20.0f}, 5.0f));
}

// Later layers cover earlier ones: box, lid, ribbons, then the bow's two loops.
Color Gift(float x, float y) {
  const Color red{0.86f, 0.14f, 0.16f, 1.0f}, gold{1.0f, 0.82f, 0.22f, 1.0f};
  Color c = Over(Color::Clear(), red, RoundedRect(x, y + 10.0f, 36.0f, 28.0f, 4.0f));
  c = Over(c, red, RoundedRect(x, y - 24.0f, 40.0f, 8.0f, 3.0f));
  c = Over(c, gold,
           std::max(RoundedRect(x, y + 6.0f, 6.0f, 40.0f, 1.0f), RoundedRect(x, y - 24.0f, 40.0f, 4.0f, 1.0f)));
  for (float side : {-1.0f, 1.0f}) c = Over(c, gold, Band(x - side * 12.0f, y - 40.0f, 4.0f, 9.0f));
  return c;
}

}  // namespace

void RegisterSettingsSprites() {
  const Color white = Color::White();
  // Captures by value, because the returned painter is kept and runs after this function has
  // ended.
  auto icon = [white](float (*shape)(float, float)) {
    return [white, shape](float x, float y) { return white.WithAlpha(shape(x, y)); };
  };
  // The gift is larger because its bow reaches 49 units above the centre, past the 48 that a 96
  // picture holds.
  const std::vector<SpriteRecipe> pictures = {
      {kSoundIconSprite, 96, 96, {}, icon(Speaker)},   {kVibrationIconSprite, 96, 96, {}, icon(Phone)},
      {kDriveModeIconSprite, 96, 96, {}, icon(Lever)}, {kNameIconSprite, 96, 96, {}, icon(Pencil)},
      {kCloseIconSprite, 96, 96, {}, icon(Cross)},     {kEventIconSprite, 112, 112, {}, Gift},
      {kRaceChartIconSprite, 96, 96, {}, icon(Chart)},
  };
  // Skipping names already present lets each shop built call this again.
  for (const SpriteRecipe& picture : pictures)
    if (!Resources::Has<Sprite>(picture.name)) RegisterDrawnSprite(picture);
}

}  // namespace rl::game
