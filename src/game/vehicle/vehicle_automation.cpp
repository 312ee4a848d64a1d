/*
 * Reports the player's car and its opponents as JSON snapshots for the engine's automation. One
 * template reads either car type, thin overloads choose the type, and the registration publishes
 * the main race's car and the opponents under fixed names. The code only reads game state.
 */
#include "game/vehicle/vehicle_automation.h"

#include "game/vehicle/enemy.h"
#include "game/vehicle/player.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

#include <nlohmann/json.hpp>

namespace rl::game {

namespace {

// A template because the two cars are separate types whose common fields come from class
// templates. A null car yields JSON null.
template <class Car>
nlohmann::json CarState(const Car* p) {
  if (!p) return nullptr;
  // Stays null outside the gear tables, so neutral can be told from a ratio of 0. In gear it is
  // worked out afresh and unclamped: a band of 40 to 120 km/h at 100 km/h gives 60 ÷ 80 = 0.75.
  nlohmann::json rawRatio = nullptr;
  if (Car::Drive::InTables(p->currentGear)) rawRatio = RawGearRatio(p->_vehicleTorque, p->currentGear, p->KMh);
  nlohmann::json rpm = nlohmann::json::array(), grounded = nlohmann::json::array();
  for (const Ref<WheelCollider>& wheel : p->wheelColliderList) {
    // A missing wheel still adds a null, which keeps both arrays in wheelColliderList's order.
    rpm.push_back(wheel ? nlohmann::json(wheel->rpm()) : nlohmann::json(nullptr));
    grounded.push_back(wheel ? nlohmann::json(wheel->isGrounded()) : nlohmann::json(nullptr));
  }
  // The reported name is that of the parent object, not of the object carrying this component;
  // without a parent it is null.
  const Transform* car = p->transform().parent();
  return {
      {"car", car ? nlohmann::json(car->gameObject().name) : nlohmann::json(nullptr)},
      {"KMh", p->KMh},
      {"z", p->transform().position().z},
      {"currentGear", p->currentGear},
      {"oran", p->oran},
      {"rawRatio", rawRatio},
      {"verticalInput", p->verticalInput},
      {"engineInput", p->engineInput},
      {"changinGearsAuto", p->changinGearsAuto},
      {"theEngineIsRunning", p->theEngineIsRunning},
      {"enableEngineSound", p->enableEngineSound},
      {"shiftBool", p->shiftBool},
      {"rayControl", p->rayControl},
      {"fireControl", p->fireControl},
      {"isBubbleAlive", p->isBubbleAlive},
      {"isPlayerFast", p->isPlayerFast},
      {"startBoolForTimer", p->startBoolForTimer},
      {"isLevelFinish", p->isLevelFinish},
      {"levelMoney", p->levelMoney},
      {"lastKmh", p->lastKmh},
      {"lastMultiplier", p->lastMultiplier},
      {"isGameStarted", p->isGameStarted},
      {"isNitroOnline", p->isNitroOnline},
      {"isEngineStoppedWorking", p->isEngineStoppedWorking},
      {"isEngineBombWorking", p->isEngineBombWorking},
      {"playerStartCheckWorking", p->playerStartCheckWorking},
      {"fuelPanelOpened", p->fuelPanelOpened},
      {"fuelOver", p->fuelOver},
      {"wheelRpm", rpm},
      {"grounded", grounded},
  };
}

}  // namespace

nlohmann::json PlayerCarState(const PlayerCar<RecordVariant::Two, RecordVariant::Plain>* car) {
  return CarState(car);
}

nlohmann::json PlayerCarState(const PlayerCar<RecordVariant::Three, RecordVariant::Three>* car) {
  return CarState(car);
}

// Covers the main race's car only; the event car has to be passed to its own overload.
nlohmann::json PlayerCarState() {
  return PlayerCarState(Player::instance);
}

// Without opponents the result is an empty array, not null. Entries keep the order of the search
// and are not sorted by race position.
nlohmann::json OpponentsState() {
  nlohmann::json list = nlohmann::json::array();
  for (const Enemy* e : Object::FindObjectsOfType<Enemy>()) {
    // A braced list made up of pairs that start with a string becomes a JSON object, so each
    // opponent is one object in the array.
    list.push_back({{"name", e->myName},
                    {"KMh", e->KMh},
                    {"currentGear", e->currentGear},
                    {"z", e->transform().position().z},
                    {"isCompleteLevel", e->isCompleteLevel}});
  }
  return list;
}

void RegisterVehicleAutomation(Engine& engine) {
  // The callbacks capture nothing and look the cars up when they run, so no pointer to a car is
  // held between races.
  engine.automation().AddState("player", [] { return PlayerCarState(); });
  engine.automation().AddState("opponents", [] { return OpponentsState(); });
}

}  // namespace rl::game
