/*
 * Runs one opponent from set-up to the finish line. Awake stretches the gear tables and prepares
 * the body; after that Update measures the speed, sets the drag and picks the gear, while
 * FixedUpdate turns that speed and gear into wheel torque. The two loops meet in KMh and
 * currentGear, so torque works with the values of the latest Update. Gear changes are timed
 * sequences that write currentGear after a delay. Touching the finish trigger reports the car
 * once, then brakes it to a stop.
 */
#include "game/vehicle/enemy.h"

#include "game/core/game_manager.h"
#include "game/vehicle/car_body.h"
#include "game/vehicle/car_links.h"
#include "game/vehicle/drivetrain.h"
#include "game/vehicle/player.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/sequence/sequence.h"
#include "platform/tween/tween.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace rl::game {

void Enemy::Awake() {
  CoefficientOfTorque();
  SetValues();
}

void Enemy::CoefficientOfTorque() {
  const int level = GameManager::Level;
  CarRace* mainRace = CarRace::main;
  // Without a main race the density is 0, which means no boss levels.
  const int density = mainRace ? mainRace->bossLevelDensityLocal() : 0;
  const float c = OpponentPowerCoefficient(level, mainRace != nullptr, density, CarRace::event != nullptr);
  OpponentGearTables(c).ApplyTo(_vehicleTorque);
}

void Enemy::SetValues() {
  // Taken once at set-up: a later change of verticalInput still moves the throttle thresholds but
  // not the amount of torque, unless SetValues runs again.
  engineInput = std::clamp(verticalInput, 0.0f, 1.1f);
  vehicleScale = transform().lossyScale().y;
  for (int i = 0; i < 4; ++i) {
    wheelColliderList[i] = _wheels.at(i).wheelCollider;
    wheelTransformList[i] = _wheels.at(i).wheelMesh;
  }
  ms_Rigidbody = ConfigureCarBody(*this, _vehicleSettings.vehicleMass, _vehicleSettings.centerOfMass.get());
}

float Enemy::VehicleTorque(WheelCollider& wheel) {
  // With the spin cuts on, a wheel of radius 0.45 m gets no torque below 0.5 km/h once it turns
  // faster than 25 / 0.45, about 56 rpm.
  const WheelTorqueResult r = WheelTorque(_vehicleTorque, WheelTorqueInput{.kmh = KMh,
                                                                           .currentGear = currentGear,
                                                                           .verticalInput = verticalInput,
                                                                           .engineInput = engineInput,
                                                                           .vehicleScale = vehicleScale,
                                                                           .wheelRpm = wheel.rpm(),
                                                                           .wheelRadiusM = wheel.radius,
                                                                           .wheelSpinCuts = true});
  torqueM = r.torqueM;
  rpmTempTorque = r.rpmTempTorque;
  // Kept from the last wheel that reached its curve; a cut or neutral result would otherwise
  // overwrite it with the default 1.
  if (r.reachedCurve) adjustTorque = r.adjustTorque;
  return r.torque;
}

void Enemy::ApplyTorque() {
  for (int i = 0; i < 4; ++i) {
    const WheelClassFree& w = _wheels.at(i);
    if (!w.wheelDrive || !w.wheelCollider) continue;
    // A cut result of 0 is written too, so a spinning wheel does not keep the torque of the step
    // before.
    w.wheelCollider->motorTorque = VehicleTorque(*w.wheelCollider);
  }
  if (ms_Rigidbody) LaunchPush(transform(), *ms_Rigidbody, KMh, currentGear);
}

void Enemy::FixedUpdate() {
  CarRace* race = CarRace::main ? CarRace::main : CarRace::event;
  if (race && race->gameState() == GameState::Normal) ApplyTorque();
}

void Enemy::Update() {
  // Label and wheel meshes are updated ahead of the race checks, so they keep following the car in
  // every state.
  if (nameCanvas) FaceCamera(nameCanvas->transform());
  meshMove();
  CarRace* race = CarRace::main ? CarRace::main : CarRace::event;
  if (!race || !ms_Rigidbody) return;
  const GameState state = race->gameState();
  if (state != GameState::Victory) {
    // Tipping over: stop the turn.
    if (std::fabs(transform().rotation().x) > 0.4f) ms_Rigidbody->SetAngularVelocity(Vector3(0.0f));
    if (state == GameState::Normal) {
      // The body may be held kinematic until the race runs. Clearing the flag it tests makes this
      // a single switch per hold.
      if (ms_Rigidbody->isKinematic) {
        ms_Rigidbody->isKinematic = false;
        ms_Rigidbody->collisionDetectionMode = CollisionDetectionMode::Discrete;
      }
      // Metres per second to km/h: 10 m/s reads 36. This must come before the drag and the gear
      // choice, which both use KMh.
      KMh = glm::length(ms_Rigidbody->velocity()) * 3.6f;
      ms_Rigidbody->drag = AirDrag(KMh, _vehicleTorque.maxVelocityKMh);
      AutomaticGears();
    }
  }
  // The player's engine exploded or the car ran dry: the field waits behind the failure panel.
  const Player* player = Player::instance;
  if (race == CarRace::main && state == GameState::Failed && player &&
      (player->isEngineBombWorking || player->fuelPanelOpened)) {
    ms_Rigidbody->isKinematic = true;
    ms_Rigidbody->collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;
  }
}

int Enemy::TopGear() const {
  return std::min(_vehicleTorque.numberOfGears, kRecordGears);
}

void Enemy::StartShift(int gear, float hold) {
  // The hold lives in a field shared by all pending shifts and is read after the engaging delay,
  // so a later call changes the hold of a shift already waiting.
  timeAutoGear = hold;
  StartSequence(TimeAutoGears(gear));
}

void Enemy::AutomaticGears() {
  const int g = currentGear;
  mediumRPM = wheelColliderList[0] ? wheelColliderList[0]->rpm() : 0.0f;
  // A nearly still wheel, 0 to 5 rpm, leaves neutral at once without a timed shift. A missing
  // wheel reads as 0 and passes as well.
  if (mediumRPM >= 0.0f && g == 0 && mediumRPM < 5.0f) {
    currentGear = 1;
    return;
  }
  // Below neutral, or past the tables (a template's mistake): no gear logic.
  if (g < 1 || g > kRecordGears) return;
  // The power coefficient stretches the ideal speed but not the margins: at 1.1, gear 3 has its
  // ideal at 49.5 units, so it shifts up above 56.5 and down below 34.5, each times speedOfGear.
  if (KMh > OpponentUpShiftKmh(_vehicleTorque, g)) {
    if (g < TopGear() && !changinGearsAuto) StartShift(g + 1, 1.5f);
  } else if (g >= 2 && KMh < OpponentDownShiftKmh(_vehicleTorque, g) && !changinGearsAuto) {
    StartShift(g - 1, 0.0f);
  }
  // A second up-shift every frame while over the speed, whether or not one is pending: the last
  // sequence to resume wins, and the hold ends at 0.
  if (verticalInput > 0.1f) {
    const int now = currentGear;
    if (now >= 1 && now < TopGear() && KMh > OpponentUpShiftKmh(_vehicleTorque, now)) StartShift(now + 1, 0.0f);
  }
}

Sequence Enemy::TimeAutoGears(int gear) {
  changinGearsAuto = true;
  // The old gear keeps driving during this wait. With a delay time of 0.2 s, gear 3 engages after
  // 0.6 s and gear 2 still after 0.4 s.
  co_await WaitForSeconds(gear <= 2 ? 0.4f : timeAutoGearDelayTime + 0.4f);
  currentGear = gear;
  co_await WaitForSeconds(timeAutoGear);
  changinGearsAuto = false;
}

void Enemy::meshMove() {
  FollowWheelPoses(wheelColliderList, wheelTransformList);
}

float Enemy::ClampAngle(float angle, float min, float max) {
  // The game:: prefix is needed: the bare name would find this member and call itself without end.
  return game::ClampAngle(angle, min, max);
}

void Enemy::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Finish") || isCompleteLevel) return;
  // Set before the report, so further contacts with the finish trigger cannot enter the car in the
  // ranking twice.
  isCompleteLevel = true;
  if (CarRace* race = CarRace::main)
    race->FailPanelRankSort(*this);
  else if (CarRace* eventRace = CarRace::event)
    eventRace->FailPanelRankSort(*this);
  for (const Ref<WheelCollider>& wheel : wheelColliderList) {
    if (!wheel) continue;
    wheel->motorTorque = 0.0f;
    // Nothing in this class releases the brakes again.
    wheel->brakeTorque = 1000.0f;
  }
  if (Rigidbody* body = ms_Rigidbody) {
    // The tween runs for a second after this call returns, and the body may be destroyed
    // meanwhile. The callbacks therefore hold a Ref and test it each time instead of keeping the
    // raw pointer.
    Ref<Rigidbody> ref = body;
    Tweens::To<Vector3>(
        body, [ref] { return ref ? ref->velocity() : Vector3(0.0f); },
        [ref](Vector3 v) {
          if (ref) ref->SetVelocity(v);
        },
        Vector3(0.0f), 1.0f);
  }
}

}  // namespace rl::game
