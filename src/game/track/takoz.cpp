/*
 * Places the wedge behind a given car and, on a collision, pushes the touching body forward, then
 * strips the car's yaw and roll.
 */
#include "game/track/takoz.h"

#include "platform/physics/rigidbody.h"
#include "platform/scene/log.h"
#include "platform/scene/transform.h"

namespace rl::game {

void Takoz::TakozKoy(Transform& car) {
  transform().SetPosition(car.position() - Vectors::forward * kBehind);
}

void Takoz::OnCollisionEnter(Collision& collision) {
  if (!collision.transform) return;
  Transform& car = *collision.transform;
  if (collision.rigidbody) collision.rigidbody->AddForce(car.forward() * kPush, ForceMode::Acceleration);
  // Keep only the pitch part: no yaw, no roll.
  const Quaternion q = car.rotation();
  // The constructor takes w first. A half turn of pure yaw leaves w and x both near 0, hence the
  // length check.
  Quaternion level(q.w, q.x, 0.0f, 0.0f);
  const float length = glm::length(level);
  car.SetRotation(length > 1e-6f ? level / length : kIdentity);
  Log("ROTASYON 0");
}

}  // namespace rl::game
