/*
 * Brakes the winning car's wheels on each physics step while its body lies within the stretch. The
 * main race's car is tried first, and the event race's car is considered only when the main race
 * has no winning car.
 */
#include "game/track/run_out_brake.h"

#include "game/vehicle/car_links.h"
#include "game/vehicle/player.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/world.h"
#include "platform/scene/transform.h"

#include <cmath>

namespace rl::game {

bool RunOutBrake::Holds(const Transform& car) const {
  const Vector3 local = transform().InverseTransformPoint(car.position());
  return local.z >= 0.0f && local.z <= length && std::abs(local.x) <= width * 0.5f;
}

template <class Car>
void RunOutBrake::Brake(const Car& car) const {
  if (!Holds(car.transform())) return;
  // Torque is force times radius: 5 m/s² on 300 kg at 0.4 m gives 600 N·m for that wheel.
  for (const Ref<WheelCollider>& wheel : car.wheelColliderList)
    if (wheel) wheel->brakeTorque = deceleration * wheel->sprungMass() * wheel->radius;
}

void RunOutBrake::FixedUpdate() {
  if (const Player* car = Player::instance; car && CarRace::MainState() == GameState::Victory) {
    Brake(*car);
    return;
  }
  // The event race's car is the same car without the economy; it needs the same road to stop on.
  const CarRace* eventRace = CarRace::Event();
  if (!eventRace || eventRace->gameState() != GameState::Victory) return;
  if (!eventCar_) eventCar_ = Object::FindObjectOfType<EventCarBody>();
  if (const EventCarBody* car = eventCar_.get()) Brake(*car);
}

}  // namespace rl::game
