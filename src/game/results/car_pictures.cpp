#include "game/results/car_pictures.h"

#include "game/core/game_manager.h"
#include "game/vehicle/car_paints.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/texture.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace rl::game {

namespace {

using paint::Disc;
using paint::Over;
using paint::RoundedRect;

constexpr int kWidth = 512, kHeight = 256;

Color Shaded(Color c, float k) {
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

/// A low coupe facing left, 512 x 256, pixels from the centre with y up.
Color CarSide(float x, float y, const CarPaint& p) {
  Color c = Over(Color::Clear(), {0.0f, 0.0f, 0.0f, 0.35f}, RoundedRect(x, (y + 92.0f) * 3.0f, 220.0f, 24.0f, 24.0f));
  // Body: lighter towards the roof line, darker at the sills.
  const float light = 0.75f + 0.45f * std::clamp((y + 60.0f) / 70.0f, 0.0f, 1.0f);
  const float body =
      std::max(RoundedRect(x, y + 20.0f, 225.0f, 38.0f, 30.0f), RoundedRect(x + 150.0f, y + 8.0f, 80.0f, 26.0f, 24.0f));
  c = Over(c, Shaded(p.body, light), body);
  // Cabin and its glass.
  c = Over(c, Shaded(p.body, light * 0.9f), RoundedRect(x + 10.0f, y - 36.0f, 110.0f, 34.0f, 32.0f));
  c = Over(c, {0.45f, 0.65f, 0.85f, 1.0f}, RoundedRect(x + 14.0f, y - 38.0f, 94.0f, 22.0f, 20.0f));
  c = Over(c, Shaded(p.body, 0.8f), RoundedRect(x + 14.0f, y - 38.0f, 3.0f, 22.0f, 1.0f));
  c = Over(c, Color::White().WithAlpha(0.35f), RoundedRect(x - 10.0f, y - 30.0f, 50.0f, 4.0f, 2.0f));
  // Racing stripe along the flank.
  c = Over(c, p.stripe, RoundedRect(x, y + 12.0f, 205.0f, 6.0f, 3.0f) * body);
  if (p.spoiler) {
    c = Over(c, Shaded(p.body, 0.7f), RoundedRect(x - 200.0f, y - 30.0f, 34.0f, 6.0f, 3.0f));
    c = Over(c, Shaded(p.body, 0.6f), RoundedRect(x - 196.0f, y - 12.0f, 5.0f, 16.0f, 2.0f));
  }
  // Lights: red at the back, white at the front.
  c = Over(c, {0.95f, 0.12f, 0.10f, 1.0f}, RoundedRect(x - 222.0f, y + 4.0f, 6.0f, 10.0f, 3.0f));
  c = Over(c, {1.0f, 0.95f, 0.75f, 1.0f}, RoundedRect(x + 226.0f, y + 14.0f, 6.0f, 8.0f, 3.0f));
  for (float wx : {-140.0f, 140.0f}) {
    const float dx = x - wx, dy = y + 56.0f;
    c = Over(c, {0.05f, 0.05f, 0.06f, 1.0f}, Disc(dx, dy, 44.0f));
    c = Over(c, {0.72f, 0.74f, 0.78f, 1.0f}, Disc(dx, dy, 26.0f));
    c = Over(c, {0.35f, 0.36f, 0.40f, 1.0f}, Disc(dx, dy, 9.0f));
    for (int spoke = 0; spoke < 5; ++spoke) {
      const float a = static_cast<float>(spoke) * 1.2566f;
      const float along = dx * std::cos(a) + dy * std::sin(a), across = -dx * std::sin(a) + dy * std::cos(a);
      if (along > 8.0f && along < 25.0f)
        c = Over(c, {0.45f, 0.46f, 0.5f, 1.0f}, std::clamp(4.0f - std::fabs(across), 0.0f, 1.0f));
    }
  }
  return c;
}

}  // namespace

void RegisterCarPictures() {
  for (int car = 0; car < kCarCount; ++car) {
    const std::string name = "BossSprites/Boss" + std::to_string(car);
    if (auto existing = Resources::Load<Sprite>(name); existing && existing->sizePx.x == kWidth) continue;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->sizePx = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    Resources::Register<Sprite>(name, sprite);
    const CarPaint paint = kCarPaints[static_cast<size_t>(car)];
    Resources::RegisterLoader<Texture2D>(name, [name, paint] {
      auto texture = std::make_shared<Texture2D>(kWidth, kHeight, name);
      texture->Fill([&](float u, float v) {
        return CarSide((u - 0.5f) * static_cast<float>(kWidth), (v - 0.5f) * static_cast<float>(kHeight), paint);
      });
      return texture;
    });
  }
}

}  // namespace rl::game
