#include "game/nitro/nitro_sprites.h"

#include "game/nitro/nitro_panels.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/texture.h"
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
using paint::Ring;
using paint::RoundedRect;

constexpr float kPi = std::numbers::pi_v<float>;

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// The band's colour at needle value `ratio`: blue up to the impulse floor, then hotter to the top.
Color Heat(float ratio) {
  const Color cool{0.20f, 0.55f, 1.0f, 1.0f}, warm{1.0f, 0.78f, 0.16f, 1.0f}, hot{1.0f, 0.22f, 0.10f, 1.0f};
  if (ratio < NitroPanels::kImpulseFloor) return cool.WithAlpha(0.55f);
  const float t = (ratio - NitroPanels::kImpulseFloor) / (NitroPanels::kNeedleMax - NitroPanels::kImpulseFloor);
  return t < 0.5f ? Mix(warm, hot, t * 0.4f) : Mix(warm, hot, 0.2f + (t - 0.5f) * 1.6f);
}

Color Gauge(float x, float y) {
  const float dx = x, dy = y + 140.0f;  // the hub sits near the bottom edge
  if (dy < -30.0f) return Color::Clear();
  const float r = std::hypot(dx, dy);
  const float ratio = 1.0f - std::atan2(dy, dx) / kPi;  // 0 at the left, 1 at the right, as the needle
  float face = dy >= 0.0f ? Disc(dx, dy, 290.0f) : RoundedRect(dx, dy + 4.0f, 290.0f, 26.0f, 22.0f);
  Color c = Over(Color::Clear(), {0.04f, 0.05f, 0.09f, 0.85f}, face);
  if (dy < 0.0f) return c;
  c = Over(c, {1.0f, 1.0f, 1.0f, 0.18f}, Ring(dx, dy, 276.0f, 284.0f));
  // The needle never passes its top: the rest of the dial stays dark.
  if (ratio <= NitroPanels::kNeedleMax) c = Over(c, Heat(ratio), Ring(dx, dy, 200.0f, 258.0f));
  // Ticks every tenth, and a bright mark at the top the taps can reach.
  const float steps = ratio * 10.0f;
  const float off = std::fabs(steps - std::round(steps)) * kPi * r / 10.0f;
  if (r > 176.0f && r < 262.0f) c = Over(c, Color::White().WithAlpha(0.7f), Mathf::Clamp01(2.5f - off));
  const float top = std::fabs(ratio - NitroPanels::kNeedleMax) * kPi * r;
  if (r > 190.0f && r < 272.0f) c = Over(c, Color::White(), Mathf::Clamp01(5.0f - top));
  return c;
}

Color Needle(float x, float y) {
  // 40 × 280, the turning point 28 px above the bottom edge (pivot y 0.1).
  const float py = y + 112.0f;
  const float hw = 9.0f - 7.0f * Mathf::Clamp01(py / 240.0f);
  Color c = Over(Color::Clear(), Color::White(),
                 py > -20.0f && py < 244.0f ? Mathf::Clamp01(hw + 0.5f - std::fabs(x)) : 0.0f);
  c = Over(c, {0.10f, 0.10f, 0.13f, 1.0f}, Disc(x, py, 18.0f));
  return Over(c, {1.0f, 0.45f, 0.10f, 1.0f}, Disc(x, py, 9.0f));
}

Color Bottle(float x, float y) {
  // 128 × 128: the bottle leans right, its nozzle at the upper right with a flame out of it.
  const float c = std::cos(-0.6f), s = std::sin(-0.6f);
  const float bx = x * c - y * s, by = x * s + y * c;
  Color out = Color::Clear();
  const float fx = bx, fy = by - 46.0f;  // flame beyond the nozzle
  const float flameT = Mathf::Clamp01(fy / 26.0f);
  if (fy > 0.0f && fy < 26.0f) {
    const float half = 10.0f * (1.0f - flameT);
    out = Over(out, Mix({1.0f, 0.9f, 0.4f, 1.0f}, {1.0f, 0.3f, 0.05f, 1.0f}, flameT),
               Mathf::Clamp01(half + 0.5f - std::fabs(fx)));
  }
  out = Over(out, {0.75f, 0.78f, 0.85f, 1.0f}, RoundedRect(bx, by - 38.0f, 7.0f, 8.0f, 2.0f));
  out = Over(out, {0.20f, 0.45f, 1.0f, 1.0f}, RoundedRect(bx, by + 2.0f, 22.0f, 34.0f, 14.0f));
  out = Over(out, Color::White().WithAlpha(0.9f), RoundedRect(bx, by + 4.0f, 22.0f, 7.0f, 1.0f));
  return Over(out, Color::White().WithAlpha(0.35f), RoundedRect(bx - 11.0f, by + 6.0f, 4.0f, 22.0f, 3.0f));
}

std::vector<SpriteRecipe> Pictures() {
  return {{kNitroGaugeSprite, 600, 340, {}, Gauge},
          {kNitroNeedleSprite, 40, 280, {}, Needle},
          {kNitroBottleSprite, 128, 128, {}, Bottle}};
}

}  // namespace

void RegisterNitroSprites() {
  for (const SpriteRecipe& picture : Pictures())
    if (!Resources::Has<Sprite>(picture.name)) RegisterDrawnSprite(picture);
}

}  // namespace rl::game
