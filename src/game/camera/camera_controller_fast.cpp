/*
 * Keeps a camera at a set distance behind the car, easing yaw and height while it looks straight
 * at the car. The field of view follows the body's speed in the fixed update, apart from the
 * movement.
 */
#include "game/camera/camera_controller_fast.h"

#include "platform/physics/rigidbody.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace rl::game {

namespace {
/// The roll of the follow rotation, degrees; it tilts nothing the camera uses.
constexpr float kRollDeg = 30.0f;
}  // namespace

void CameraControllerFast::LateUpdate() {
  if (!car) return;
  Transform& self = transform();
  const float currentYaw = self.eulerAngles().y;
  // DeltaAngle takes the short way round: from 350 to 10 degrees is +20, and a damped share of 0.3
  // gives 356.
  const float yaw =
      currentYaw + Mathf::DeltaAngle(currentYaw, rotationVector.y) * Mathf::Clamp01(rotationDamping * Time::deltaTime);
  const float y = Mathf::Lerp(self.position().y, car->position().y + height, heightDamping * Time::deltaTime);
  Vector3 position = car->position() - Euler(0.0f, yaw, kRollDeg) * Vectors::forward * distance;
  // Height comes from its own easing, so it replaces the one the rotated offset gave.
  position.y = y;
  self.SetPosition(position);
  self.LookAt(car->position());
}

void CameraControllerFast::FixedUpdate() {
  if (!car) return;
  Camera* camera = GetComponent<Camera>();
  Rigidbody* body = car->GetComponent<Rigidbody>();
  // At the defaults, 20 m/s gives 60 + 20 × 0.5 = 70 degrees.
  if (camera && body) camera->fieldOfView = defaultFov + Magnitude(body->velocity()) * zoomRatio;
}

}  // namespace rl::game
