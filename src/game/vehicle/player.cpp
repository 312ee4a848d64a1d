/*
 * Runs the main race's car on top of the shared PlayerCar code. Start reads the remote values,
 * sets up the body and then scales the gear curves; after that FixedUpdate drives or brakes the
 * wheels by race state, while Update reads the speed, runs the race checks and handles the sound
 * and the finish. The overrides hand the shared code this race's links, hint rules and warnings.
 */
#include "game/vehicle/player.h"

#include "game/core/game_manager.h"
#include "game/presentation/timer.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"
#include "sdk/remote_config.h"

namespace rl::game {

void Player::Awake() {
  instance = this;
}

void Player::OnDestroy() {
  // A newer Player may already have taken the slot; only the current holder clears it.
  if (instance == this) instance = nullptr;
}

void Player::Start() {
  SetValues();
  if (nameCanvas) {
    Transform& label = nameCanvas->transform();
    if (label.childCount() > 0 && label.GetChild(0)->childCount() > 0)
      if (Text* name = label.GetChild(0)->GetChild(0)->gameObject().GetComponent<Text>())
        name->text = GameManager::Username;
    // Level 1 is raced alone while the player learns to shift: no name over the car.
    nameCanvas->SetActive(GameManager::Level != 1);
  }
  SetCurveAndLimits();
}

void Player::SetValues() {
  const RemoteConfig& remote = RemoteConfig::GetInstance();
  gearSupportStoppedIsActiveLocal = remote.GetBool("gearSupportStoppedIsActive", true);
  gearSupportGeneralIsActiveLocal = remote.GetBool("gearSupportGeneralIsActive", true);
  gearSupportGeneralDelayTimeLocal = remote.GetFloat("gearSupportGeneralDelayTime", 3.0f);
  playerStartCheckDelayTimeLocal = remote.GetFloat("playerStartCheckDelayTime", 0.5f);
  engineBombActiveLocal = remote.GetBool("engineBombActive", false);
  engineBombTimeLocal = remote.GetFloat("engineBombTime", 3.0f);
  engineCoolerUpgradeIncreaseAmountLocal = remote.GetFloat("engineCoolerUpgradeIncreaseAmount", 0.25f);
  explodedTimerSecondLocal = remote.GetFloat("explodedPanelTimerSecond", 4.0f);
  engineBombLevelLocal = remote.GetInt("engineBombLevel", 2);
  nitroMultiplierLocal = remote.GetFloat("nitroMultiplier", 1.0f);
  nitroTimerLocal = remote.GetFloat("nitroTimer", 7.0f);

  CarHud* hud = CarHud::instance;
  GameManager::OfflineOrCooler = engineBombActiveLocal ? 1 : 0;
  // The oil system takes precedence over the bomb: with mode 2, OnOverRevWarning starts no
  // countdown.
  if (hud && hud->oilSystemActive()) GameManager::OfflineOrCooler = 2;
  // With the defaults, a cooler upgrade of 4 lengthens the countdown from 3 to 4 seconds.
  engineBombTimeLocal += engineCoolerUpgradeIncreaseAmountLocal * static_cast<float>(GameManager::CoolerUpgrade);
  // This is the fixed throttle: an engine upgrade of 10 gives 0.9 times the HUD's coefficient.
  // ReadSpeed later clamps it to 0..1.
  if (hud) verticalInput = (static_cast<float>(GameManager::EngineUpgrade) * 0.01f + 0.8f) * hud->coefficientOfSpeed();
  // Swipe and manual tap drive start in first gear; the others wait in neutral for the lever.
  currentGear = GameManager::DriveMode > 1 ? 1 : 0;
  if (GameManager::OfflineOrCooler >= 1) timer = gameObject().AddComponent<Timer>();
  SetUpBody(_vehicleSettings.vehicleMass);
}

void Player::SetCurveAndLimits() {
  ApplyGearScale(PlayerGearScale(GameManager::EngineUpgrade, GameManager::TryAgainBoost == 1));
}

CarLinks Player::Links() const {
  return {.race = CarRace::main,
          .hud = CarHud::instance,
          .display = CarDisplay::instance,
          .oil = CarOil::instance,
          .panels = CarPanels::instance,
          .lever = CarLever::instance,
          .finish = CarFinish::instance,
          .nitro = CarNitro::instance};
}

ShiftHintRules Player::HintRules() const {
  return {.enabled = true, .earlyLevels = GameManager::Level <= 4};
}

bool Player::WarnsInGear(int gear) const {
  // The top gear has nowhere to shift to: no warning and no countdown there.
  return gear < GameManager::TransmissionUpgrade + 5;
}

void Player::OnOverRevWarning() {
  if (GameManager::OfflineOrCooler == 1 && GameManager::Level >= engineBombLevelLocal && !isNitroOnline)
    StartSequence(BombEngineTimer());
}

CarTelemetry Player::Telemetry() const {
  return {.engineFire = "user_engineFire", .engineStop = "user_engineStop", .level = GameManager::Level};
}

void Player::FixedUpdate() {
  const GameState state = RaceState();
  // Running dry or exploding locks the wheels and skips the torque. Other states outside Normal
  // leave torque and brakes as they were last set, so the finish code sets its own.
  if (fuelOver || (state == GameState::Failed && isEngineBombWorking)) {
    SetBrakes(100000.0f);
    return;
  }
  if (state == GameState::Normal) {
    ApplyTorque();
    SetBrakes(0.0f);
  }
}

void Player::Update() {
  // Speed comes first because the race checks, the speed effect and the victory handling below
  // read KMh.
  ReadSpeed();
  FailureCountdownDisplay();
  const GameState state = RaceState();
  // RaceFrame refreshes these flags further down, so this test sees the values of the previous
  // race frame.
  const bool allGrounded = wheelFDIsGrounded && wheelFEIsGrounded && wheelTDIsGrounded && wheelTEIsGrounded;
  if (state != GameState::Victory && !allGrounded) BalanceCorrection();
  if (state == GameState::Normal) {
    RunningDryCheck();
    RaceFrame();
  }
  EngineSoundFrame();
  SpeedEffect();
  if (state == GameState::Victory) VictoryHandling();
}

}  // namespace rl::game
