// The main race's failures of the player's car: the overheat countdown and explosion, running dry
// and the failure countdown they open. The race events both player's cars share are in
// player_car.cpp.
#include "game/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/presentation/timer.h"
#include "game/vehicle/player.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

namespace rl::game {

namespace {

constexpr float kFailureFovWiden = 18.0f;  // degrees

}  // namespace

// --- Overheating ---

Sequence Player::BombEngineTimer() {
  if (isEngineBombWorking || isNitroOnline) co_return;
  isEngineBombWorking = true;
  co_await WaitForSeconds(engineBombTimeLocal - 1.0f);
  const Transform& car = transform();
  PlaceEffect("FlameStreamLong", CenterOfMassPoint() + car.forward() * 1.5f + car.up() * 0.5f, &smokePartic);
  co_await WaitForSeconds(1.0);
  // The nitro saves the engine; the flag stays until a shift or a cool-down clears it.
  if (isNitroOnline) co_return;
  Explode();
}

void Player::Explode() {
  HideInRaceDisplay();
  if (CarRace* race = CarRace::main) race->SetGameState(GameState::Failed);
  GameManager::LevelStatus = 0;
  SendGearEvent("user_engineExploded", currentGear);
  currentGear = 0;
  theEngineIsRunning = false;
  enableEngineSound = false;
  engineSoundFactor = 0.0f;
  AudioManager::Play(AudioClipName::EngineBlown);
  PlaceEffect("NukeExplosionFire", CenterOfMassPoint() + transform().forward() * 1.5f, nullptr);
  if (ms_Rigidbody)
    ms_Rigidbody->AddForceAtPosition(Vector3(0.0f, 1.0f, 0.0f) * 12.0f * 500.0f,
                                     transform().position() + Vector3(0.0f, 0.0f, 1.0f) * 1.5f, ForceMode::Impulse);
  Ref<Player> self = this;
  WidenCamera(1.0f, [self] {
    if (!self) return;
    self->FreezeForFailurePanel();
    if (CarPanels* panels = CarPanels::instance) panels->ExplodedPanelOpener();
    self->StartFailureCountdown();
  });
}

void Player::WidenCamera(float seconds, std::function<void()> then) {
  Camera* camera = Camera::main();
  if (!camera) {
    then();
    return;
  }
  if (Tween* widen = TweenFov(camera->fieldOfView + kFailureFovWiden, seconds)) widen->OnComplete(std::move(then));
}

void Player::FreezeForFailurePanel() {
  if (ms_Rigidbody) Freeze(*ms_Rigidbody);
  if (Camera* camera = Camera::main()) TweenFov(camera->fieldOfView - kFailureFovWiden, 2.0f);
}

void Player::StartFailureCountdown() {
  if (!timer) return;
  timer->Duration(explodedTimerSecondLocal);
  timer->Run();
}

// --- Oil ---

void Player::RunningDryCheck() {
  if (GameManager::OfflineOrCooler != 2 || fuelPanelOpened) return;
  const CarOil* oil = CarOil::instance;
  const std::optional<float> left = oil ? oil->oilLeft() : std::nullopt;
  if (!left || *left >= 0.0f) return;
  fuelPanelOpened = true;
  FuelOver();
}

void Player::FuelOver() {
  fuelOver = true;
  HideInRaceDisplay();
  SendGearEvent("user_fuelOver", currentGear);
  currentGear = 0;
  TweenVelocityToRest();
  Ref<Player> self = this;
  WidenCamera(0.7f, [self] {
    // A continue bought meanwhile (or a race decided otherwise) keeps the panel shut.
    if (!self || CarRace::MainState() != GameState::Normal) return;
    self->FreezeForFailurePanel();
    if (CarPanels* panels = CarPanels::instance) panels->FuelPanelOpener();
    if (CarRace* race = CarRace::main) race->SetGameState(GameState::Failed);
    self->StartFailureCountdown();
  });
}

void Player::FailureCountdownDisplay() {
  if (CarPanels* panels = CarPanels::instance) panels->FailureCountdownDisplay(timer.get());
}

}  // namespace rl::game
