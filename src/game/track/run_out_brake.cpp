#include "game/track/run_out_brake.h"

#include "game/vehicle/car_links.h"
#include "game/vehicle/player.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/transform.h"

#include <cmath>

namespace rl::game {

bool RunOutBrake::Holds(const Transform& body) const {
  const Vector3 local = transform().InverseTransformPoint(body.position());
  return local.z >= 0.0f && local.z <= length && std::abs(local.x) <= width * 0.5f;
}

void RunOutBrake::FixedUpdate() {
  if (const Player* car = Player::instance) {
    if (CarRace::MainState() == GameState::Victory && Holds(car->transform())) Brake(car->wheelColliderList);
    return;
  }
  const CarRace* race = CarRace::event;
  if (!race || race->gameState() != GameState::Victory) return;
  const Transform* body = race->playerBody();
  if (body && Holds(*body)) Brake(race->playerWheels());
}

void RunOutBrake::Brake(const std::array<Ref<WheelCollider>, 4>& wheels) const {
  for (const Ref<WheelCollider>& wheel : wheels)
    if (wheel) wheel->brakeTorque = deceleration * wheel->sprungMass() * wheel->radius;
}

}  // namespace rl::game
