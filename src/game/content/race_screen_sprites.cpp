// The race screen's own pictures, drawn on first use: the speedometer dial and needle, the button
// icons, the level progress knobs, the over-rev flame and the finish flag.
#include "game/content/race_screen_sprites.h"

#include "platform/render/generated_sprites.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/texture.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace rl::game {

namespace {

using paint::Disc;
using paint::Over;
using paint::Ring;
using paint::RoundedRect;

constexpr float kPi = std::numbers::pi_v<float>;

/// Pixels of a sprite at (x, y) from its centre, y up.
using Shade = std::function<Color(float x, float y)>;

/// Coverage of a stroke of half width `hw` from a to b.
float Segment(float x, float y, Vector2 a, Vector2 b, float hw) {
  const Vector2 p{x, y};
  const Vector2 ab = b - a;
  const float t = Mathf::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
  return Mathf::Clamp01(hw + 0.5f - glm::length(p - (a + ab * t)));
}

float Crown(float x, float y) {
  float c = RoundedRect(x, y + 12.0f, 26.0f, 7.0f, 2.0f);
  for (float tip : {-20.0f, 0.0f, 20.0f}) {
    const float h = (22.0f - y) / 30.0f;  // 0 at the tip, 1 at the base
    if (y >= -8.0f && y <= 22.0f) c = std::max(c, Mathf::Clamp01(11.0f * h - std::fabs(x - tip) + 0.5f));
    c = std::max(c, Disc(x - tip, y - 25.0f, 4.5f));
  }
  return c;
}

/// A progress knob 128 px across: a rim, a face and an emblem.
Shade Knob(Color rim, Color face, std::function<float(float, float)> emblem, Color emblemColor) {
  return [=](float x, float y) {
    Color c = Over(Color::Clear(), {0.0f, 0.0f, 0.0f, 0.35f}, Disc(x, y + 4.0f, 62.0f));  // drop shadow
    c = Over(c, rim, Disc(x, y, 60.0f));
    c = Over(c, face, Disc(x, y, 48.0f));
    c = Over(c, Color::White().WithAlpha(0.18f), Disc(x + 14.0f, y - 18.0f, 22.0f) * Disc(x, y, 46.0f));
    return emblem ? Over(c, emblemColor, emblem(x, y)) : c;
  };
}

/// Dial angle of a pixel measured from the hub, as the needle's ratio: 0 at the left, 1 at the right.
float DialRatio(float dx, float dy) {
  return 1.0f - std::atan2(dy, dx) / kPi;
}

Color SpeedoDial(float x, float y) {
  const float dx = x, dy = y + 130.0f;  // the hub sits near the bottom edge
  if (dy < -26.0f) return Color::Clear();
  const float r = std::hypot(dx, dy);
  const float ratio = DialRatio(dx, dy);
  Color c = Color::Clear();
  // Face: a half disc with a rounded foot under the hub.
  float face = dy >= 0.0f ? Disc(dx, dy, 262.0f) : RoundedRect(dx, dy + 4.0f, 262.0f, 22.0f, 20.0f);
  c = Over(c, {0.04f, 0.05f, 0.07f, 0.82f}, face);
  if (dy < 0.0f) return c;
  c = Over(c, {1.0f, 1.0f, 1.0f, 0.12f}, Ring(dx, dy, 250.0f, 256.0f));
  // Scale band: cool white up to the shift zone, then amber, then red.
  const Color band = ratio < 0.6f    ? Color{0.80f, 0.86f, 0.95f, 1.0f}
                     : ratio < 0.75f ? Color{1.0f, 0.72f, 0.15f, 1.0f}
                                     : Color{0.95f, 0.16f, 0.10f, 1.0f};
  c = Over(c, band.WithAlpha(ratio < 0.6f ? 0.35f : 0.95f), Ring(dx, dy, 214.0f, 236.0f));
  // Ticks every 5 % of the scale, longer every 10 %.
  const float steps = ratio * 20.0f;
  const float off = std::fabs(steps - std::round(steps)) * kPi * r / 20.0f;
  const bool major = static_cast<int>(std::round(steps)) % 2 == 0;
  const float inner = major ? 178.0f : 196.0f;
  if (r > inner && r < 238.0f) c = Over(c, Color::White(), Mathf::Clamp01((major ? 3.2f : 2.0f) - off));
  return c;
}

Color SpeedoNeedle(float x, float y) {
  // 32 × 256, the turning point 26 px above the bottom edge (pivot y 0.1).
  const float py = y + 102.0f;
  const float hw = 7.0f - 5.5f * Mathf::Clamp01(py / 220.0f);
  Color c = Over(Color::Clear(), {1.0f, 0.28f, 0.12f, 1.0f},
                 py > -20.0f && py < 222.0f ? Mathf::Clamp01(hw + 0.5f - std::fabs(x)) : 0.0f);
  c = Over(c, {0.12f, 0.12f, 0.14f, 1.0f}, Disc(x, py, 15.0f));
  return Over(c, {0.75f, 0.76f, 0.8f, 1.0f}, Disc(x, py, 7.0f));
}

float Cog(float x, float y) {
  const float r = std::hypot(x, y);
  const float a = std::atan2(y, x);
  const float tooth = std::fabs(std::remainder(a, 2.0f * kPi / 8.0f)) * r;  // arc distance to a tooth centre
  float c = Disc(x, y, 28.0f);
  if (r < 38.0f) c = std::max(c, Mathf::Clamp01(7.5f - tooth + 0.5f));
  return c * (1.0f - Disc(x, y, 11.0f));
}

float Bag(float x, float y) {
  float body = RoundedRect(x, y + 8.0f, 30.0f, 26.0f, 6.0f);
  float handle = Ring(x, y - 20.0f, 11.0f, 17.0f) * (y > -20.0f ? 1.0f : 0.0f);
  return std::max(body, handle);
}

float RetryArrow(float x, float y) {
  const float a = std::atan2(y, x);  // the ring leaves a gap at the upper right, where the head sits
  float ring = Ring(x, y, 22.0f, 32.0f) * (a > 0.2f && a < 1.3f ? 0.0f : 1.0f);
  // Arrow head at the gap's start, pointing along the ring (anticlockwise).
  const Vector2 tip{30.0f, 22.0f}, b1{14.0f, 2.0f}, b2{40.0f, 2.0f};
  auto side = [](Vector2 p, Vector2 a, Vector2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  const Vector2 p{x, y};
  const bool inside = side(p, b1, tip) <= 0.0f && side(p, tip, b2) <= 0.0f && side(p, b2, b1) <= 0.0f;
  return std::max(ring, inside ? 1.0f : 0.0f);
}

float Check(float x, float y) {
  return std::max(Segment(x, y, {-24.0f, 2.0f}, {-8.0f, -14.0f}, 7.0f),
                  Segment(x, y, {-8.0f, -14.0f}, {24.0f, 18.0f}, 7.0f));
}

Color Flame(float x, float y) {
  // 160 × 192: a glow that is hottest in the middle and licks upward.
  const float t = Mathf::Clamp01((y + 96.0f) / 192.0f);
  const float half = 78.0f * std::sqrt(std::max(0.0f, 1.0f - t)) * Mathf::Clamp01(t * 5.0f);
  const float a = Mathf::Clamp01((half - std::fabs(x)) / 24.0f);
  const Color hot{1.0f, 0.92f, 0.45f, 1.0f}, cool{1.0f, 0.25f, 0.05f, 1.0f};
  const float k = Mathf::Clamp01(std::fabs(x) / std::max(half, 1.0f) + t * 0.6f);
  return Color{hot.r + (cool.r - hot.r) * k, hot.g + (cool.g - hot.g) * k, hot.b + (cool.b - hot.b) * k, a * 0.9f};
}

Color FinishFlag(float x, float y) {
  Color c = Over(Color::Clear(), {0.85f, 0.85f, 0.88f, 1.0f}, RoundedRect(x + 24.0f, y, 3.0f, 30.0f, 1.5f));
  const float fx = x + 20.0f, fy = y + 12.0f;  // the cloth right of the pole, upper half
  if (fx >= 0.0f && fx < 48.0f && fy > -18.0f && fy < 18.0f) {
    const int cell = static_cast<int>(std::floor(fx / 8.0f)) + static_cast<int>(std::floor((fy + 18.0f) / 9.0f));
    c = Over(c, cell % 2 ? Color{0.05f, 0.05f, 0.05f, 1.0f} : Color::White(), 1.0f);
  }
  return c;
}

Color SpeedLine(float x, float y) {
  // 16 × 128: full in the middle third of its length, thin and fading to the tips.
  const float across = 1.0f - std::fabs(x) / 8.0f;
  const float along = 1.0f - std::fabs(y) / 64.0f;
  return Color::White().WithAlpha(Mathf::Clamp01(across * 1.5f) * Mathf::Clamp01(along * 1.6f));
}

Color RivalArrow(float x, float y) {
  // Two strokes meeting at the left.
  const float a = Segment(x, y, {-14.0f, 0.0f}, {10.0f, 18.0f}, 5.0f);
  const float b = Segment(x, y, {-14.0f, 0.0f}, {10.0f, -18.0f}, 5.0f);
  return Color::White().WithAlpha(std::max(a, b));
}

std::vector<SpriteRecipe> Pictures() {
  const Color gold{1.0f, 0.78f, 0.16f, 1.0f};
  const Color red{0.90f, 0.12f, 0.10f, 1.0f};
  const Color white = Color::White();
  return {
      {kSpeedoDialSprite, 560, 320, {}, SpeedoDial},
      {kSpeedoNeedleSprite, 32, 256, {}, SpeedoNeedle},
      {kSettingsIconSprite, 96, 96, {}, [=](float x, float y) { return white.WithAlpha(Cog(x, y)); }},
      {kShopIconSprite, 96, 96, {}, [=](float x, float y) { return white.WithAlpha(Bag(x, y)); }},
      {kRetryIconSprite, 96, 96, {}, [=](float x, float y) { return white.WithAlpha(RetryArrow(x, y)); }},
      {kOverRevFlameSprite, 160, 192, {}, Flame},
      {kFinishFlagSprite, 64, 64, {}, FinishFlag},
      {kSpeedLineSprite, 16, 128, {}, SpeedLine},
      {kRivalArrowSprite, 48, 48, {}, RivalArrow},
      {kBossNowKnobSprite, 128, 128, {}, Knob(white, red, Crown, white)},
      {kCurrentKnobSprite, 128, 128, {}, Knob(white, gold, nullptr, white)},
      {kPlayedKnobSprite, 128, 128, {}, Knob({0.85f, 0.95f, 0.85f, 1.0f}, {0.18f, 0.66f, 0.28f, 1.0f}, Check, white)},
      {kBossToComeKnobSprite,
       128,
       128,
       {},
       Knob({0.35f, 0.10f, 0.10f, 1.0f}, {0.55f, 0.12f, 0.10f, 1.0f}, Crown, {1.0f, 0.75f, 0.7f, 0.75f})},
      {kToComeKnobSprite, 128, 128, {}, Knob({0.42f, 0.44f, 0.5f, 1.0f}, {0.20f, 0.21f, 0.25f, 1.0f}, nullptr, white)},
  };
}

}  // namespace

void RegisterRaceScreenSprites() {
  for (const SpriteRecipe& picture : Pictures())
    if (!Resources::Has<Sprite>(picture.name)) RegisterDrawnSprite(picture);
}

}  // namespace rl::game
