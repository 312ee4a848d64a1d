/*
 * Turns its object by a fixed step per frame and, for the platform, sets its position once at
 * start from the screen's shape.
 */
#include "game/shop/shop_platform_rotater.h"

#include "platform/scene/screen.h"

namespace rl::game {

void ShopPlatformRotater::Start() {
  if (!isPlatform || !platform) return;
  const float ratio = static_cast<float>(Screen::height) / static_cast<float>(Screen::width);
  if (std::optional<Vector3> at = PlatformPositionForRatio(ratio)) platform->localPosition = *at;
}

void ShopPlatformRotater::Update() {
  transform().Rotate(axis * speed);
}

// The first bound above the ratio wins: an upright 1080 by 1920 screen gives about 1.78, below
// 1.8, so y is -1.0.
std::optional<Vector3> ShopPlatformRotater::PlatformPositionForRatio(float heightOverWidth) {
  if (heightOverWidth < 1.35f) return Vector3(0.0f, -2.3f, 0.0f);
  if (heightOverWidth < 1.62f) return Vector3(0.0f, -1.2f, 0.0f);
  if (heightOverWidth < 1.8f) return Vector3(0.0f, -1.0f, 0.0f);
  if (heightOverWidth < 2.2f) return Vector3(0.0f, 0.0f, 0.0f);
  return std::nullopt;
}

}  // namespace rl::game
