#include "game/track/run_out_brake.h"

#include "game/vehicle/car_links.h"
#include "game/vehicle/player.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/transform.h"

#include <cmath>

namespace rl::game {

bool RunOutBrake::Holds(const Player& car) const {
  const Vector3 local = transform().InverseTransformPoint(car.transform().position());
  return local.z >= 0.0f && local.z <= length && std::abs(local.x) <= width * 0.5f;
}

void RunOutBrake::FixedUpdate() {
  const Player* car = Player::instance;
  if (!car || CarRace::MainState() != GameState::Victory || !Holds(*car)) return;
  for (const Ref<WheelCollider>& wheel : car->wheelColliderList)
    if (wheel) wheel->brakeTorque = deceleration * wheel->sprungMass() * wheel->radius;
}

}  // namespace rl::game
