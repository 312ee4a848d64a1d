// CameraController: the race camera. After all per-frame work it eases towards a point fixed in
// the followed car's own frame and turns smoothly towards the car. The finish shot, nitro and slow
// motion steer it through its target, offset and easing speeds.
#pragma once

#include "game/race/chase_camera.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

#include <array>

namespace rl::game {

class CameraController : public Component, public ChaseCamera {
 public:
  /// Position presets (x right, y up, z forward of the car, metres); the race screen picks one.
  std::array<Vector3, 5> offsetArray{Vector3(7.0f, 3.0f, -7.0f), Vector3(7.0f, 3.0f, -7.0f), Vector3(2.0f, 3.5f, -7.0f),
                                     Vector3(6.0f, 4.5f, -10.0f), Vector3(9.0f, 5.5f, -9.0f)};
  /// The scene's light; the finish shot carries it along under the camera.
  Ref<Transform> directionalLight;
  Ref<Transform> objectToFollow;
  /// Where the camera wants to be, in the followed object's frame (x right, y up, z forward), metres.
  Vector3 offset{7.0f, 3.0f, -7.0f};
  /// Position easing rate, per second: the share of the remaining way covered is rate × frame time.
  float followSpeed = 10.0f;
  /// Rotation easing rate, per second.
  float lookSpeed = 10.0f;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void LateUpdate() override;
  /// The race controller placed a car: follow its body.
  void Follow(Transform& body) override { objectToFollow = &body; }

  /// The point the camera eases towards for `target`.
  Vector3 WantedPosition(const Transform& target) const;

 private:
  /// After a win the camera stays on the winning car; after an engine explosion on the rig
  /// that keeps the car's position without its tumbling.
  void SwitchTarget();
};

}  // namespace rl::game
