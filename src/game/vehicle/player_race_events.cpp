// The player's car in a race besides driving: shift hints, the stall, over-rev and the overheat
// explosion, oil use and running dry, the finish with victory or defeat, the prize at rest and the
// start check. The particle effects they call are in player_effects.cpp.
#include "game/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/presentation/timer.h"
#include "game/presentation/vibration.h"
#include "game/vehicle/car_links.h"
#include "game/vehicle/player.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "sdk/corvane.h"
#include "sdk/params.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rl::game {

namespace {

constexpr float kOverRev = 0.75f;
constexpr float kStall = -0.65f;
constexpr float kFailureFovWiden = 18.0f;  // degrees

int TopGear() {
  return GameManager::TransmissionUpgrade + 5;
}

void SendGearEvent(const char* type, int gear) {
  Corvane::Event(type, GameManager::Level, Params::New().Set("gear", static_cast<int32_t>(gear)));
}

void HideInRaceDisplay() {
  if (const CarDisplay* display = CarDisplay::instance)
    for (GameObject* widget : display->inRaceDisplay())
      if (widget) widget->SetActive(false);
}

Tween* TweenFov(float to, float seconds) {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  Ref<Camera> cam = camera;
  return &Tweens::To<float>(
      camera, [cam] { return cam ? cam->fieldOfView : 0.0f; },
      [cam](float v) {
        if (cam) cam->fieldOfView = v;
      },
      to, seconds);
}

/// The body leaves the physics where it stands.
void Freeze(Rigidbody& body) {
  body.collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;
  body.isKinematic = true;
}

}  // namespace

int Player::LevelMoney(int lastKmh, std::optional<int> multiplier) {
  // Wide enough that a large editor multiplier still meets the clamp instead of overflowing.
  const int64_t money = multiplier ? int64_t{lastKmh / 10} * *multiplier : int64_t{lastKmh / 10} + 10;
  return static_cast<int>(std::clamp<int64_t>(money, 10, 999999));
}

float Player::OilLevelFactor(int level) {
  return std::clamp(1.0f + 0.05f * static_cast<float>(level), 1.0f, 2.4f);
}

// --- The gear check ---

void Player::RaceEventChecks(const GearCheck& check) {
  if (check.neutral) {
    CoolDown();
    return;
  }
  ShiftHints();
  if (check.rawRatio < kStall && !isEngineStoppedWorking) {
    StopAllTimedSequences();
    StartSequence(CloseEngineWithDelay());
    EngineStopFunc();
    AudioManager::Play(AudioClipName::Stall);
  }
  OverRev(check.rawRatio);
  if (CarOil* oil = CarOil::instance) oil->OilProgressShow();
  RedLineBubbles(check.rawRatio >= 1.0f);
  if (KMh > 0.0f && !isGameStarted) {
    isGameStarted = true;
    CarStartEffects();
  }
}

void Player::ShiftHints() {
  const float dt = Time::deltaTime;
  if (GameManager::Level <= 4) {
    // The first levels teach both ways, each after a second in the zone.
    const bool down = oran < 0.32f && currentGear >= 2;
    const bool up = !down && oran > kOverRev && currentGear <= 4;
    if (!down && !up) {
      ResetShiftHint();
      return;
    }
    shiftTimer += dt;
    if (shiftTimer > 1.0f && !shiftBool && notificationGear != currentGear)
      GiveShiftHint(up);
    else if (shiftTimer > 3.0f)
      shiftBool = false;
    return;
  }
  if (!gearSupportGeneralIsActiveLocal) return;
  if (!(oran > kOverRev && currentGear < TopGear())) {
    ResetShiftHint();
    return;
  }
  shiftTimer += dt;
  if (shiftTimer > gearSupportGeneralDelayTimeLocal && !shiftBool && notificationGear != currentGear)
    GiveShiftHint(true);
  else if (shiftTimer > gearSupportGeneralDelayTimeLocal + 1.0f)
    shiftBool = false;
}

void Player::GiveShiftHint(bool up) {
  shiftBool = true;
  notificationGear = currentGear;
  GameManager::Tutorial = 0;
  if (CarLever* lever = CarLever::instance) lever->TutorialSignalFinger(up ? currentGear + 1 : currentGear - 1);
  if (CarDisplay* display = CarDisplay::instance) display->GearTextAnimater(up);
  shiftTimer = 0.0f;
}

void Player::ResetShiftHint() {
  shiftBool = false;
  shiftTimer = 0.0f;
  notificationGear = 0;
  GameManager::Tutorial = 1;
  if (const CarLever* lever = CarLever::instance)
    if (Image* finger = lever->tutorialParmak()) {
      KillTweens(static_cast<const Object*>(&finger->transform()));
      UiTweens::Fade(*finger, 0.0f, 0.2f);
    }
}

void Player::OverRev(float rawRatio) {
  CarOil* tank = CarOil::instance;
  const float oil = OilLevelFactor(GameManager::Level) * Time::deltaTime;
  if (rawRatio <= kOverRev) {
    if (tank) tank->AddOilUsage(oil);
    CoolDown();
    return;
  }
  fireTimer += Time::deltaTime;
  if (tank) tank->AddOilUsage(oil * 1.3f);
  // The top gear has nowhere to shift to: no warning and no countdown there.
  if (fireTimer <= 1.0f || fireControl || currentGear >= TopGear()) return;
  fireControl = true;
  const CarDisplay* display = CarDisplay::instance;
  if (Image* flame = display ? display->fireAnim() : nullptr) {
    flame->gameObject().SetActive(true);
    UiTweens::Fade(*flame, 1.0f, 0.35f);
  }
  Vibration::VibratePeek();
  AudioManager::Play(AudioClipName::OverRevWarning);
  SendGearEvent("user_engineFire", currentGear);
  if (GameManager::OfflineOrCooler == 1 && GameManager::Level >= engineBombLevelLocal && !isNitroOnline)
    StartSequence(BombEngineTimer());
}

void Player::CoolDown() {
  if (const CarDisplay* display = CarDisplay::instance)
    if (Image* flame = display->fireAnim()) {
      Ref<Image> picture = flame;
      UiTweens::Fade(*flame, 0.2f, 0.45f).OnComplete([picture] {
        if (picture) picture->gameObject().SetActive(false);
      });
    }
  fireTimer = 0.0f;
  fireControl = false;
  if (isEngineBombWorking) {
    StopAllTimedSequences();
    isEngineBombWorking = false;
  }
}

// --- The stall ---

Sequence Player::CloseEngineWithDelay() {
  isEngineStoppedWorking = true;
  co_await WaitForSeconds(0.15);
  Corvane::Event("user_engineStop", GameManager::Level,
                 Params::New()
                     .Set("gear", static_cast<int32_t>(currentGear))
                     .Set("currentSpeed", std::to_string(static_cast<int>(KMh)) + " KMh"));
  CarLever* lever = CarLever::instance;
  if (lever && lever->ReturnLeverToRest() && gearSupportStoppedIsActiveLocal) {
    GameManager::Tutorial = 0;
    lever->TutorialSignalFinger(1);
  }
}

void Player::EngineStopFunc() {
  const CarDisplay* display = CarDisplay::instance;
  Text* caption = display ? display->engineStopText() : nullptr;
  if (!caption) return;
  caption->color = Color::White();
  GameObject& object = caption->gameObject();
  Ref<GameObject> shown = &object;
  object.SetActive(true);
  if (auto* rect = dynamic_cast<RectTransform*>(&caption->transform())) {
    rect->anchoredPosition = Vector2(0.0f, 570.0f);
    UiTweens::AnchorPosY(*rect, rect->anchoredPosition.y + 100.0f, 1.5f);
  }
  UiTweens::Fade(*caption, 0.0f, 1.5f).OnComplete([shown] {
    if (shown) shown->SetActive(false);
  });
}

// --- Overheating ---

Vector3 Player::CenterOfMassPoint() const {
  const Transform* point = _vehicleSettings.centerOfMass.get();
  return point ? point->position() : transform().position();
}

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

void Player::TweenVelocityToRest() {
  Rigidbody* body = ms_Rigidbody.get();
  if (!body) return;
  Ref<Rigidbody> b = body;
  // The car's own tweens: a continue stops them with the car's.
  Tweens::To<Vector3>(
      this, [b] { return b ? b->velocity() : Vector3(0.0f); },
      [b](Vector3 v) {
        if (b) b->SetVelocity(v);
      },
      Vector3(0.0f), 1.5f);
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

// --- The finish ---

void Player::PlayerFinishTheLevel() {
  CarRace* race = CarRace::main;
  if (!race) return;
  race->RecordPlayerFinish(GameManager::Username);
  race->RankingArrange();
}

void Player::OnTriggerEnter(Collider& other) {
  GameObject& object = other.gameObject();
  if (CarRace::MainState() == GameState::Normal && object.CompareTag("Finish")) {
    GameManager::Tutorial = 1;
    PlayerFinishTheLevel();
    theEngineIsRunning = false;
    enableEngineSound = false;
    engineSoundFactor = 0.0f;
    StopAllTimedSequences();
    const CarRace* race = CarRace::main;
    if (!race || race->playerFinishIndex() <= 0)
      Victory(object);
    else
      Defeat();
  }
  if (CarRace::MainState() != GameState::Victory || !object.CompareTag("FinishConfetti")) return;
  CarFinish* finishLink = CarFinish::instance;
  Component* line = finishLink ? finishLink->PassPrizeLine(object) : nullptr;
  if (!line) return;
  lastFinishCollider = line;
  Vibration::VibrateNope();
  if (const CarDisplay* display = CarDisplay::instance; display && display->isNitroOnline())
    if (CarNitro* nitro = CarNitro::instance) nitro->CloseNitroPanel();
}

void Player::Victory(GameObject& finish) {
  if (Camera* camera = Camera::main()) KillTweens(static_cast<const Object*>(&camera->transform()));
  KillTweens(static_cast<const Object*>(&transform()));
  if (CarRace* race = CarRace::main) race->SetGameState(GameState::Victory);
  GameManager::LevelStatus = 1;
  if (nameCanvas) nameCanvas->SetActive(false);
  AudioManager::Play(AudioClipName::Victory);
  if (CarFinish* finishLink = CarFinish::instance)
    finishLink->SteerChaseCamera({.offset = Vector3(2.2f, 1.4f, -4.0f), .followSpeed = 10.0f, .carryLight = true});
  TweenFov(80.0f, 0.11f);
  if (CarPanels* panels = CarPanels::instance) panels->Complete(true);
  if (CarRace* race = CarRace::main) race->SetPlayerFinishLine();
  lastKmh = static_cast<int>(KMh);
  EgzosFunc();
  FarFunc(3.0f);
  FireHoleFunc();
  SmokeFunc();
  for (const Ref<WheelCollider>& wheel : wheelColliderList)
    if (wheel) wheel->motorTorque = 0.0f;
  for (ParticleSystem* system : finish.GetComponentsInChildren<ParticleSystem>(true)) {
    GameObject& cannon = system->gameObject();
    if (!cannon.CompareTag("Confetti")) continue;
    system->Play();
    if (AudioSource* sound = cannon.GetComponent<AudioSource>()) sound->Play();
  }
}

void Player::Defeat() {
  CarRace* race = CarRace::main;
  if (race) race->SetGameState(GameState::Failed);
  GameManager::LevelStatus = 0;
  if (CarPanels* panels = CarPanels::instance) panels->Complete(false);
  if (race) race->SetPlayerFinishLine();
  TweenVelocityToRest();
  if (CarFinish* finishLink = CarFinish::instance)
    finishLink->SteerChaseCamera({.offset = Vector3(3.5f, 3.0f, 3.5f), .offsetSeconds = 1.5f});
  if (CarNitro* nitro = CarNitro::instance) StartSequence(nitro->Delay(false));
  for (const Ref<WheelCollider>& wheel : wheelColliderList)
    if (wheel) {
      wheel->motorTorque = 0.0f;
      wheel->brakeTorque = 1000.0f;
    }
}

void Player::VictoryHandling() {
  if (wheelTDIsGrounded && wheelTEIsGrounded && trailController) trailController->Trailtoogle(true);
  if (KMh > 3.5f || isLevelFinish) return;
  isLevelFinish = true;
  if (ms_Rigidbody) Freeze(*ms_Rigidbody);
  FireHoleCloserFunc();
  CarFinish* finishLink = CarFinish::instance;
  std::optional<int> multiplier;
  if (lastFinishCollider && finishLink) multiplier = finishLink->carpanMiktari(*lastFinishCollider);
  levelMoney = LevelMoney(lastKmh, multiplier);
  if (multiplier) lastMultiplier = *multiplier;
  if (CarNitro* nitro = CarNitro::instance) StartSequence(nitro->Delay(true));
  if (trailController) trailController->Trailtoogle(false);
  if (finishLink) finishLink->SteerChaseCamera({.followSpeed = 3.0f, .lookSpeed = 5.0f});
  TweenFov(75.0f, 3.5f);
}

// --- The start check ---

void Player::PlayerStartCheck() {
  startCheck_ = StartSequence(StartCheck());
}

Sequence Player::StartCheck() {
  playerStartCheckWorking = true;
  co_await WaitForSeconds(playerStartCheckDelayTimeLocal);
  if (CarLever* lever = CarLever::instance) lever->TutorialSignalFinger(1);
  playerStartCheckWorking = false;
}

void Player::CancelStartCheck() {
  if (startCheck_ != 0) StopSequence(startCheck_);
  startCheck_ = 0;
}

}  // namespace rl::game
