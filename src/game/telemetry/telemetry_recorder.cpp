#include "game/telemetry/telemetry_recorder.h"

#include "game/race/level_manager.h"
#include "game/vehicle/player.h"
#include "platform/time/time.h"

#include <algorithm>

namespace rl::game {

namespace {

/// Engine speed as the chart draws it: the gear's raw ratio, or the needle in neutral.
float EngineRatio(const Player& car) {
  if (!PlayerDriveMain::InTables(car.currentGear)) return car.oran;
  return RawGearRatio(car._vehicleTorque, car.currentGear, car.KMh);
}

}  // namespace

void TelemetryRecorder::Awake() {
  instance = this;
}

void TelemetryRecorder::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void TelemetryRecorder::LateUpdate() {
  const LevelManager* manager = LevelManager::instance;
  const Player* car = Player::instance;
  if (!manager || !car || trace_.finished()) return;
  // The race clock runs only while the race does: a failure panel or a paused video adds nothing.
  const bool crossed = manager->isPlayerFinishLine;
  if (LevelManager::gameState != GameState::Normal && !crossed) {
    // Before the green light the lever may already be in gear: that is no shift.
    if (!racing_ && PlayerDriveMain::InTables(car->currentGear)) lastGear_ = car->currentGear;
    return;
  }
  if (racing_) raceTimeS_ += Time::deltaTime;
  racing_ = true;
  Observe(*car, raceTimeS_, crossed, !manager->finishSıralaması.empty());
}

void TelemetryRecorder::Observe(const Player& car, float timeS, bool crossed, bool someoneFinished) {
  if (trace_.finished()) return;
  const int gear = car.currentGear;
  if (PlayerDriveMain::InTables(gear)) {
    if (lastGear_ != 0 && gear != lastGear_)
      trace_.AddShift({.timeS = timeS,
                       .speedKmh = car.KMh,
                       .fromGear = lastGear_,
                       .toGear = gear,
                       .engineRatio = RawGearRatio(car._vehicleTorque, lastGear_, car.KMh),
                       .grade = GradeShift(car._vehicleTorque, lastGear_, gear, car.KMh)});
    lastGear_ = gear;
  }
  float engine = EngineRatio(car);
  // The finish takes the car out of gear; the line's point keeps the engine speed it crossed at.
  if (crossed && !PlayerDriveMain::InTables(gear) && !trace_.samples().empty())
    engine = trace_.samples().back().engineRatio;
  trace_.Sample({.timeS = timeS, .speedKmh = car.KMh, .engineRatio = engine, .gear = gear}, crossed);
  if (someoneFinished) trace_.SetWinnerTime(timeS);
  if (crossed) trace_.Finish(timeS);
}

}  // namespace rl::game
