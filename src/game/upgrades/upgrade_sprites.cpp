/*
 * Draws the upgrade icons from distance-based formulas instead of image files. Each shape function
 * maps a point to a coverage from 0 to 1, and a shade function turns that coverage into a colour.
 * Register stores the sprite at once but only a loader for its texture, so the shape functions run
 * when that loader does. The functions that return sprites register first and then load by name,
 * so callers need no set-up call.
 */
#include "game/upgrades/upgrade_sprites.h"

#include "platform/render/procedural_textures.h"
#include "platform/render/texture.h"
#include "platform/scene/resources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace rl::game {

namespace {

using paint::Disc;
using paint::Over;
using paint::RoundedRect;
using Shape = std::function<float(float x, float y)>;

constexpr int kSize = 96;
// Indexed by the same kind number as kShapes, so both lists must keep one order.
const char* const kKinds[] = {"Engine", "Transmission", "Offline", "Cooler", "Oil"};

/// Coverage of a bar from a to b, `w` wide, with a one-pixel soft edge.
float Bar(float x, float y, float ax, float ay, float bx, float by, float w) {
  const float dx = bx - ax, dy = by - ay;
  // Position of the nearest point along the bar, 0 at a and 1 at b. The clamp rounds the ends, and
  // a and b must differ because their squared distance is the divisor.
  const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  const float d = std::hypot(x - ax - t * dx, y - ay - t * dy);
  // For w = 12, coverage is 1 up to 5.5 from the centre line, 0.5 at 6 and 0 from 6.5.
  return std::clamp(w * 0.5f - d + 0.5f, 0.0f, 1.0f);
}

float Ring(float x, float y, float outer, float inner) {
  return Disc(x, y, outer) * (1.0f - Disc(x, y, inner));
}

// Each shape is centred in a 96 × 96 box, y up.
float EngineShape(float x, float y) {
  float c = RoundedRect(x, y + 8, 30, 20, 5);
  for (float px : {-18.0f, 0.0f, 18.0f}) c = std::max(c, RoundedRect(x - px, y - 20, 6, 10, 2));
  return std::max(c, RoundedRect(x - 36, y + 8, 6, 10, 2));
}

float GearShape(float x, float y) {
  float teeth = 0.0f;
  for (int i = 0; i < 8; ++i) {
    // Steps of 45 degrees, in radians.
    const float a = static_cast<float>(i) * 0.785398f;
    teeth = std::max(teeth, Bar(x, y, 0.0f, 0.0f, 38.0f * std::cos(a), 38.0f * std::sin(a), 12.0f));
  }
  // The hole is cut last because the teeth are bars that start at the centre and would otherwise
  // fill it.
  return std::max(teeth, Disc(x, y, 28)) * (1.0f - Disc(x, y, 10));
}

float ClockShape(float x, float y) {
  return std::max({Ring(x, y, 38, 30), Bar(x, y, 0, 0, 0, 22, 6), Bar(x, y, 0, 0, 16, 0, 6)});
}

float SnowShape(float x, float y) {
  float c = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // Steps of 60 degrees; each bar runs through the centre, so three bars make six arms.
    const float a = static_cast<float>(i) * 1.047198f;
    const float ex = 38.0f * std::cos(a), ey = 38.0f * std::sin(a);
    c = std::max(c, Bar(x, y, -ex, -ey, ex, ey, 7.0f));
  }
  return c;
}

float DropShape(float x, float y) {
  const float body = Disc(x, y + 10, 26);
  // The tip: a cone narrowing to a point above the body.
  const float h = std::clamp((y + 10.0f) / 44.0f, 0.0f, 1.0f);
  // Half the width shrinks from 26 at y = -10 to 0 at y = 34, so it is 13 at y = 12. Without the
  // range test the clamped h would continue the cone as a column below the body.
  const float cone =
      (y > -10.0f && y < 34.0f) ? std::clamp(26.0f * (1.0f - h) - std::fabs(x) + 0.5f, 0.0f, 1.0f) : 0.0f;
  return std::max(body, cone);
}

float PlayShape(float x, float y) {
  // A triangle pointing right inside a rounded badge.
  const float inside = std::min({x + 14.0f, 20.0f - x - std::fabs(y) * 1.2f});
  return std::clamp(inside + 0.5f, 0.0f, 1.0f);
}

const std::array<Shape, 5> kShapes = {EngineShape, GearShape, ClockShape, SnowShape, DropShape};

void Register(const std::string& name, std::function<Color(float, float)> shade) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->sizePx = {static_cast<float>(kSize), static_cast<float>(kSize)};
  Resources::Register<Sprite>(name, sprite);
  // Name and shade are captured by value because the loader outlives this call.
  Resources::RegisterLoader<Texture2D>(name, [name, shade] {
    auto texture = std::make_shared<Texture2D>(kSize, kSize, name);
    // Moves the origin to the centre: u = 0.75 becomes x = 24.
    texture->Fill([&](float u, float v) { return shade((u - 0.5f) * kSize, (v - 0.5f) * kSize); });
    return texture;
  });
}

std::string IconName(int kind, bool grey) {
  return std::string("Upgrades/") + kKinds[kind] + (grey ? "Locked" : "");
}

}  // namespace

void RegisterUpgradeSprites() {
  for (int kind = 0; kind < 5; ++kind) {
    const Shape shape = kShapes[kind];
    Register(IconName(kind, false), [shape](float x, float y) { return Color::White().WithAlpha(shape(x, y)); });
    // The unaffordable look: the icon dimmed behind a padlock.
    Register(IconName(kind, true), [shape](float x, float y) {
      Color c = Color{0.55f, 0.55f, 0.58f, 1.0f}.WithAlpha(0.6f * shape(x, y));
      // The shackle is a ring kept only above y = 24; the lock body is painted afterwards, over
      // its lower ends.
      c = Over(c, {0.2f, 0.2f, 0.22f, 1.0f}, Ring(x - 22, y - 26, 11, 6) * (y > 24.0f ? 1.0f : 0.0f));
      return Over(c, {0.2f, 0.2f, 0.22f, 1.0f}, RoundedRect(x - 22, y - 14, 14, 11, 3));
    });
  }
  Register("Upgrades/Advertisement", [](float x, float y) {
    const Color c = Over(Color::Clear(), {0.2f, 0.75f, 0.3f, 1.0f}, RoundedRect(x, y, 44, 32, 12));
    return Over(c, Color::White(), PlayShape(x, y));
  });
}

std::vector<Sprite> UpgradeSprites() {
  RegisterUpgradeSprites();
  std::vector<Sprite> sprites{Sprite::Load("Upgrades/Advertisement")};
  // Kinds 0 to 3 land at indices 1 to 4, the numbering UnaffordableSprite returns. Oil has no
  // entry here.
  for (int kind = 0; kind < 4; ++kind) sprites.push_back(Sprite::Load(IconName(kind, true)));
  return sprites;
}

std::vector<Sprite> OfflineOrCoolerSprites() {
  RegisterUpgradeSprites();
  return {Sprite::Load(IconName(2, false)), Sprite::Load(IconName(3, false))};
}

Sprite UpgradeIcon(int kind) {
  RegisterUpgradeSprites();
  return Sprite::Load(IconName(kind, false));
}

}  // namespace rl::game
