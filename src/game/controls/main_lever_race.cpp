/*
 * Binds the lever to the main race: car access goes through an adapter over the player's car, race
 * state through the level manager, and profile values, analytics, vibration and sound through
 * their static services. Nothing is cached here, so each call sees the current car and profile.
 * InstallControls has to run before the lever can do anything, because the knob finds its race
 * through LeverRace::main().
 */
#include "game/controls/main_lever_race.h"

#include "game/audio/audio_manager.h"
#include "game/controls/lever_automation.h"
#include "game/controls/lever_car_of.h"
#include "game/core/game_manager.h"
#include "game/presentation/vibration.h"
#include "game/race/level_manager.h"
#include "game/vehicle/player.h"
#include "sdk/corvane.h"
#include "sdk/params.h"

namespace rl::game {

namespace {

LeverCarOf<Player> playerLever;
// Static lifetime keeps the pointer handed to LeverRace::SetMain valid.
MainLeverRace mainRace;

}  // namespace

LeverCar* MainLeverRace::car() {
  return playerLever.IfPresent();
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

int ProfileLeverRace::DriveMode() const {
  return GameManager::DriveMode;
}
int ProfileLeverRace::Level() const {
  return GameManager::Level;
}
int ProfileLeverRace::Tutorial() const {
  return GameManager::Tutorial;
}
void ProfileLeverRace::SetTutorial(int value) {
  GameManager::Tutorial = value;
}
int ProfileLeverRace::TransmissionUpgrade() const {
  return GameManager::TransmissionUpgrade;
}

// The gears go out with different types: the previous one as a 32-bit integer, the new one as a
// double.
void ProfileLeverRace::SendGearChange(const GearChangeReport& report) {
  Params params = Params::New()
                      .Set("previousGear", static_cast<int32_t>(report.previousGear))
                      .Set("newGear", report.newGear)
                      .Set("currentSpeed", report.currentSpeed);
  Corvane::Event("user_changedGear", GameManager::Level, params);
}

void ProfileLeverRace::VibratePop() {
  Vibration::VibratePop();
}

void ProfileLeverRace::PlayShiftSound() {
  AudioManager::Play(AudioClipName::ShiftClunk);
}

void InstallControls(Engine& engine) {
  LeverRace::SetMain(&mainRace);
  InstallLeverAutomation(engine);
}

}  // namespace rl::game
