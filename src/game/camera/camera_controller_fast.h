// CameraControllerFast: a follow camera with yaw and height damping whose field of view widens
// with the car's speed.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace rl::game {

class CameraControllerFast : public Component {
 public:
  Ref<Transform> car;
  /// Metres behind the car and above it.
  float distance = 6.4f;
  float height = 1.4f;
  /// Easing rates, per second.
  float rotationDamping = 3.0f;
  float heightDamping = 2.0f;
  /// Degrees of field of view per m/s of the car's speed.
  float zoomRatio = 0.5f;
  /// Degrees.
  float defaultFov = 60.0f;
  /// Its y is the wanted yaw, degrees.
  Vector3 rotationVector{0.0f};

  void LateUpdate() override;
  void FixedUpdate() override;
};

}  // namespace rl::game
