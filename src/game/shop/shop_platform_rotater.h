// ShopPlatformRotater: turns its object a little every frame (the shop's platform and its other
// turning pieces); the platform also sits lower on squarer screens so the car stays in view.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

#include <optional>

namespace rl::game {

class ShopPlatformRotater : public Component {
 public:
  /// Turning axis (editor data); degrees per frame are axis × speed.
  Vector3 axis{0.0f, 1.0f, 0.0f};
  /// Degrees per frame along `axis`, whatever the frame's length.
  float speed = 0.25f;
  /// Places `platform` by the screen's shape when it starts.
  bool isPlatform = false;
  Ref<Transform> platform;

  void Start() override;
  void Update() override;

  /// Where the platform goes for a screen of ratio height ÷ width; nothing for the tallest
  /// screens (2.2 and above), which keep the editor's place.
  static std::optional<Vector3> PlatformPositionForRatio(float heightOverWidth);
};

}  // namespace rl::game
