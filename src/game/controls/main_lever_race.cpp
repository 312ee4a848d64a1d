#include "game/controls/main_lever_race.h"

#include "game/audio/audio_manager.h"
#include "game/controls/lever_automation.h"
#include "game/core/game_manager.h"
#include "game/presentation/vibration.h"
#include "game/race/level_manager.h"
#include "game/vehicle/player.h"
#include "sdk/corvane.h"
#include "sdk/params.h"

namespace rl::game {

namespace {

/// Player.instance as the lever sees it.
class PlayerLever final : public LeverCar {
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

 private:
  static Player& car() { return *Player::instance; }
};

PlayerLever playerLever;
MainLeverRace mainRace;

}  // namespace

LeverCar* MainLeverRace::car() {
  return Player::instance ? &playerLever : nullptr;
}

bool MainLeverRace::isRunning() const {
  return LevelManager::gameState == GameState::Normal;
}

bool MainLeverRace::takesInput() const {
  return LevelManager::gameState == GameState::BeforeStart || LevelManager::gameState == GameState::Normal;
}

void MainLeverRace::StartByTouch() {
  LevelManager::gameState = GameState::Normal;
}

int MainLeverRace::DriveMode() const {
  return GameManager::DriveMode;
}
int MainLeverRace::Level() const {
  return GameManager::Level;
}
int MainLeverRace::Tutorial() const {
  return GameManager::Tutorial;
}
void MainLeverRace::SetTutorial(int value) {
  GameManager::Tutorial = value;
}
int MainLeverRace::TransmissionUpgrade() const {
  return GameManager::TransmissionUpgrade;
}

void MainLeverRace::SendGearChange(const GearChangeReport& report) {
  Params params = Params::New()
                      .Set("previousGear", static_cast<int32_t>(report.previousGear))
                      .Set("newGear", report.newGear)
                      .Set("currentSpeed", report.currentSpeed);
  Corvane::Event("user_changedGear", GameManager::Level, params);
}

void MainLeverRace::VibratePop() {
  Vibration::VibratePop();
}

void MainLeverRace::PlayShiftSound() {
  AudioManager::Play(AudioClipName::ShiftClunk);
}

void InstallControls(Engine& engine) {
  LeverRace::SetMain(&mainRace);
  InstallLeverAutomation(engine);
}

}  // namespace rl::game
