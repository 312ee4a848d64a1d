// A player's car class as the lever sees it: `Car::instance` through the LeverCar calls. The main
// and the event car carry the fields under the same names.
#pragma once

#include "game/controls/lever_race.h"

namespace rl::game {

template <class Car>
class LeverCarOf final : public LeverCar {
 public:
  int& currentGear() override { return car().currentGear; }
  bool& changinGearsAuto() override { return car().changinGearsAuto; }
  bool& theEngineIsRunning() override { return car().theEngineIsRunning; }
  float KMh() const override { return car().KMh; }
  bool gearSupportStoppedIsActiveLocal() const override { return car().gearSupportStoppedIsActiveLocal; }
  bool& isEngineStoppedWorking() override { return car().isEngineStoppedWorking; }
  bool& isEngineBombWorking() override { return car().isEngineBombWorking; }
  bool& playerStartCheckWorking() override { return car().playerStartCheckWorking; }
  void StopAllTimedSequences() override { car().StopAllTimedSequences(); }
  void EgzosFunc() override { car().EgzosFunc(); }
  void CancelStartCheck() override { car().CancelStartCheck(); }

  /// This adapter while the class has a car, else null.
  LeverCar* IfPresent() { return Car::instance ? this : nullptr; }

 private:
  static Car& car() { return *Car::instance; }
};

}  // namespace rl::game
