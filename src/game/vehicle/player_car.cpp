// The shared work of the player's cars (main race and event race).
//
// [SECTION] Body, drive and sound
// [SECTION] The gear check: hints, stall, over-rev
// [SECTION] The finish: victory, defeat, the prize at rest
// [SECTION] The start check
// [SECTION] Effects
#include "game/vehicle/player_car.h"

#include "game/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/presentation/vibration.h"
#include "game/vehicle/car_body.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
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

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rl::game {

namespace {

// Two readings are held against this limit: the shift hints compare `oran`, OverRev compares the
// raw ratio. The stall limit below applies to the raw ratio alone.
constexpr float kOverRev = 0.75f;
constexpr float kStall = -0.65f;

void Play(const Ref<ParticleSystem>& system) {
  if (system) system->Play();
}

}  // namespace

// --- [SECTION] Body, drive and sound ---

template <RecordVariant V, RecordVariant S>
Tween* PlayerCar<V, S>::TweenFov(float to, float seconds) {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  // The tween can outlive the camera, so the callbacks hold a Ref and test it: with the camera
  // gone the getter gives 0 and the setter does nothing.
  Ref<Camera> cam = camera;
  return &Tweens::To<float>(
      camera, [cam] { return cam ? cam->fieldOfView : 0.0f; },
      [cam](float v) {
        if (cam) cam->fieldOfView = v;
      },
      to, seconds);
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::SetUpBody(int massKg) {
  layerMask = kBalanceProbeMask;
  TakeEmissionSwitches();
  trailController = FindObjectOfType<TrailController>();
  vehicleScale = transform().lossyScale().y;
  for (int i = 0; i < 4; ++i) {
    wheelColliderList[i] = _wheels.at(i).wheelCollider;
    wheelTransformList[i] = _wheels.at(i).wheelMesh;
  }
  ms_Rigidbody = ConfigureCarBody(*this, massKg, _vehicleSettings.centerOfMass.get());
  speedLerpSound = 5.0f;
  enableEngineSound = true;
  // The engine loop starts playing at volume 0; EngineSoundFrame then sets its volume each frame
  // from the sound setting.
  if (_sounds.engineSound)
    engineSoundAUD = GenerateAudioSource("Sound of engine", 10.0f, 0.0f, _sounds.engineSound, true, true, true);
}

template <RecordVariant V, RecordVariant S>
float PlayerCar<V, S>::VehicleTorque(WheelCollider& wheel) {
  return this->TorqueFor(wheel.rpm(), wheel.radius);
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::ApplyTorque() {
  // Each driven wheel gets torque from its own rpm and radius, so two wheels turning at different
  // speeds can pull differently. Wheels that aren't driven, or have no collider, are passed over.
  for (int i = 0; i < 4; ++i) {
    const Wheel<V>& w = _wheels.at(i);
    if (!w.wheelDrive || !w.wheelCollider) continue;
    w.wheelCollider->motorTorque = VehicleTorque(*w.wheelCollider) * this->wheelManuelTorque;
  }
  if (!ms_Rigidbody) return;
  LaunchPush(transform(), *ms_Rigidbody, KMh, currentGear);
  // Nitro pushes only in gears 1 to 8, so it gives nothing in neutral. Acceleration mode leaves
  // the mass out: a multiplier of 1 adds 1 m/s² to a light or a heavy car.
  if (isNitroOnline && currentGear >= 1 && currentGear <= 8)
    ms_Rigidbody->AddForce(transform().forward() * nitroMultiplierLocal, ForceMode::Acceleration);
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::SetBrakes(float torque) {
  // Brakes act on driven and free wheels alike, and the torque stays on a wheel until it is set
  // again; Player::FixedUpdate releases it with 0 while the race runs.
  for (const Ref<WheelCollider>& wheel : wheelColliderList)
    if (wheel) wheel->brakeTorque = torque;
}

template <RecordVariant V, RecordVariant S>
GameState PlayerCar<V, S>::RaceState() const {
  const CarRace* race = Links().race;
  // Without a race the car counts as not started, so Player neither drives nor runs its race
  // checks.
  return race ? race->gameState() : GameState::BeforeStart;
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::ReadSpeed() {
  engineInput = std::clamp(verticalInput, 0.0f, 1.0f);
  // Metres per second become km/h: 25 m/s reads as 90. The length takes in sideways and vertical
  // motion too, so a falling car also shows speed.
  if (ms_Rigidbody) KMh = glm::length(ms_Rigidbody->velocity()) * 3.6f;
  if (nameCanvas) FaceCamera(nameCanvas->transform());
  meshMove();
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::RaceFrame() {
  const CarLinks links = Links();
  CarHud* hud = links.hud;
  Transform* finish = links.race ? links.race->finishLine() : nullptr;
  if (hud && finish) {
    // Progress is the share of the distance from z = 0: with the finish at 400 and the car at 100
    // it is 1 − 300 / 400 = 0.25.
    const float finishZ = finish->position().z;
    // The race starts at z = 0; a finish line there has no distance to show.
    if (finishZ != 0.0f) hud->SetPlayerProBar(1.0f - (finishZ - transform().position().z) / finishZ);
  }
  if (hud) hud->SetKmhText(std::to_string(static_cast<int>(KMh)));
  if (ms_Rigidbody) ms_Rigidbody->drag = AirDrag(KMh, _vehicleTorque.maxVelocityKMh);
  // Player calls this only in the Normal state, so after the finish VictoryHandling reads the
  // flags as the last race frame left them.
  bool* grounded[4] = {&wheelFDIsGrounded, &wheelFEIsGrounded, &wheelTDIsGrounded, &wheelTEIsGrounded};
  for (int i = 0; i < 4; ++i) *grounded[i] = wheelColliderList[i] && wheelColliderList[i]->isGrounded();
  ShowGearPanel();
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::EngineSoundFrame() {
  if (GameManager::SoundLevel == 1) {
    // The volume is set before Sounds runs, because Sounds starts from the source's current volume
    // and may change it. With sound off, Sounds is skipped and the source is merely silenced.
    if (engineSoundAUD) engineSoundAUD->volume = 1.0f;
    Sounds();
  } else if (engineSoundAUD) {
    engineSoundAUD->volume = 0.0f;
  }
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::BalanceCorrection() {
  if (!ms_Rigidbody || !rayCastObj) return;
  // The probe looks 2 units along the car's own forward axis, so it tilts with the nose and finds
  // the ground once the car points down at it closely enough.
  const auto hit = Physics::Raycast(rayCastObj->position(), transform().forward(), 2.0f, layerMask,
                                    QueryTriggerInteraction::UseGlobal, ms_Rigidbody.get());
  if (hit) {
    // Ground ahead again: let the nose come down.
    if (rayControl) {
      // Clearing the flag makes this a single nudge for each tip that was stopped. Only the x turn
      // is replaced, by −0.5; the y and z turns carry on.
      rayControl = false;
      const Vector3 w = ms_Rigidbody->angularVelocity();
      ms_Rigidbody->SetAngularVelocity(Vector3(-0.5f, w.y, w.z));
    }
  } else if (std::fabs(transform().rotation().x) > angularAngleLimit) {
    // Tipping over in the air: stop the turn before the car flips.
    ms_Rigidbody->SetAngularVelocity(Vector3(0.0f));
    rayControl = true;
  }
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::meshMove() {
  FollowWheelPoses(wheelColliderList, wheelTransformList);
}

template <RecordVariant V, RecordVariant S>
template <class Work>
void PlayerCar<V, S>::WithSoundDials(Work work) {
  // The work changes a copy of volume and pitch, written back once it returns. Without a source it
  // still runs, with null, because ShowGearPanel needs the engine ratio even when the car has no
  // sound.
  AudioSource* source = engineSoundAUD;
  if (!source) {
    work(nullptr);
    return;
  }
  EngineSoundDials dials{source->volume, source->pitch};
  work(&dials);
  source->volume = dials.volume;
  source->pitch = dials.pitch;
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::Sounds() {
  WithSoundDials([this](EngineSoundDials* dials) { Drive::Sounds(Time::deltaTime, dials, EngineSoundTop()); });
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::ShowGearPanel() {
  GearCheck check;
  WithSoundDials([&](EngineSoundDials* dials) { check = this->EngineSpeedRatio(Time::deltaTime, dials); });
  // A check that didn't run carries no ratio to act on, so the needle and the race events wait for
  // the next frame.
  if (!check.ran) return;
  if (CarHud* hud = Links().hud)
    if (Transform* needle = hud->playerRpmBar()) needle->SetEulerAngles(Vector3(0, 0, Drive::NeedleAngle(oran)));
  RaceEventChecks(check);
}

template <RecordVariant V, RecordVariant S>
AudioSource* PlayerCar<V, S>::GenerateAudioSource(const std::string& name, float minDistance, float volume,
                                                  std::shared_ptr<AudioClip> audioClip, bool loop, bool playNow,
                                                  bool playAwake) {
  // The source sits on a child object at the car's position and moves with it. Clip and loop are
  // set before Play, which would otherwise start without them.
  GameObject* home = GameObject::Create(name, &transform());
  home->transform().SetPosition(transform().position());
  AudioSource* source = home->AddComponent<AudioSource>();
  source->minDistance = minDistance;
  source->volume = volume;
  source->clip = std::move(audioClip);
  source->loop = loop;
  source->playOnAwake = playAwake;
  source->spatialBlend = 1.0f;
  // With doppler at 0 the car's motion can't shift the pitch that WithSoundDials writes.
  source->dopplerLevel = 0.0f;
  if (playNow) source->Play();
  return source;
}

// --- [SECTION] The gear check: hints, stall, over-rev ---

template <RecordVariant V, RecordVariant S>
int PlayerCar<V, S>::LevelMoney(int lastKmh, std::optional<int> multiplier) {
  // Wide enough that a large editor multiplier still meets the clamp instead of overflowing.
  const int64_t money = multiplier ? int64_t{lastKmh / 10} * *multiplier : int64_t{lastKmh / 10} + 10;
  // At 187 km/h the tens are 18: without a multiplier that pays 28, with a multiplier of 5 it pays
  // 90. At 45 km/h a multiplier of 1 gives 4, which the lower bound lifts to 10.
  return static_cast<int>(std::clamp<int64_t>(money, 10, 999999));
}

template <RecordVariant V, RecordVariant S>
float PlayerCar<V, S>::OilLevelFactor(int level) {
  // Level 10 gives 1.5; from level 28 on the factor stays at 2.4.
  return std::clamp(1.0f + 0.05f * static_cast<float>(level), 1.0f, 2.4f);
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::SendGearEvent(const char* type, int gear) const {
  Corvane::Event(type, Telemetry().level, Params::New().Set("gear", static_cast<int32_t>(gear)));
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::HideInRaceDisplay() const {
  if (const CarDisplay* display = Links().display)
    for (GameObject* widget : display->inRaceDisplay())
      if (widget) widget->SetActive(false);
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::RaceEventChecks(const GearCheck& check) {
  // Neutral only cools the engine: no hint, stall, oil use or start effect happens until a gear is
  // in.
  if (check.neutral) {
    CoolDown();
    return;
  }
  ShiftHints();
  if (check.rawRatio < kStall && !isEngineStoppedWorking) {
    // The stop has to come before the start: the other way round it would cancel the stall
    // sequence along with the older ones.
    StopAllTimedSequences();
    StartSequence(CloseEngineWithDelay());
    EngineStopFunc();
    AudioManager::Play(AudioClipName::Stall);
  }
  OverRev(check.rawRatio);
  if (CarOil* oil = Links().oil) oil->OilProgressShow();
  RedLineBubbles(check.rawRatio >= 1.0f);
  // The first movement in gear counts as the start, and the flag lets the start effects play once.
  if (KMh > 0.0f && !isGameStarted) {
    isGameStarted = true;
    CarStartEffects();
  }
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::ShiftHints() {
  // The timer counts time spent inside a hint zone, and leaving the zone resets it. `shiftBool`
  // spaces hints apart, while `notificationGear` stops a second hint for the same gear during one
  // stay in the zone.
  const ShiftHintRules rules = HintRules();
  if (!rules.enabled) return;
  const float dt = Time::deltaTime;
  if (rules.earlyLevels) {
    // The first levels teach both ways, each after a second in the zone.
    const bool down = oran < 0.32f && currentGear >= 2;
    const bool up = !down && oran > kOverRev && currentGear <= 4;
    if (!down && !up) {
      ResetShiftHint();
      return;
    }
    shiftTimer += dt;
    // Giving a hint sets the timer back to 0, so after a shift that stays in the zone the next
    // hint needs more than 3 further seconds, when `shiftBool` is released.
    if (shiftTimer > 1.0f && !shiftBool && notificationGear != currentGear)
      GiveShiftHint(up);
    else if (shiftTimer > 3.0f)
      shiftBool = false;
    return;
  }
  if (!gearSupportGeneralIsActiveLocal) return;
  // The bound matches Player::WarnsInGear: with a transmission upgrade of 1, gears below 6 get the
  // hint and gear 6 has none above it.
  if (!(oran > kOverRev && currentGear < GameManager::TransmissionUpgrade + 5)) {
    ResetShiftHint();
    return;
  }
  shiftTimer += dt;
  // With the default delay of 3 seconds the hint comes after 3 seconds, and `shiftBool` is
  // released once the restarted timer passes 4.
  if (shiftTimer > gearSupportGeneralDelayTimeLocal && !shiftBool && notificationGear != currentGear)
    GiveShiftHint(true);
  else if (shiftTimer > gearSupportGeneralDelayTimeLocal + 1.0f)
    shiftBool = false;
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::GiveShiftHint(bool up) {
  const CarLinks links = Links();
  shiftBool = true;
  // Remembering the gear is what blocks a repeat; the finger points one gear up or down from it,
  // from 3 to 4 for an upshift.
  notificationGear = currentGear;
  GameManager::Tutorial = 0;
  if (CarLever* lever = links.lever) lever->TutorialSignalFinger(up ? currentGear + 1 : currentGear - 1);
  if (CarDisplay* display = links.display) display->GearTextAnimater(up);
  shiftTimer = 0.0f;
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::ResetShiftHint() {
  shiftBool = false;
  shiftTimer = 0.0f;
  // Forgetting the gear lets the same one earn a new hint the next time the ratio enters the zone.
  notificationGear = 0;
  GameManager::Tutorial = 1;
  if (const CarLever* lever = Links().lever)
    if (Image* finger = lever->tutorialParmak()) {
      KillTweens(static_cast<const Object*>(&finger->transform()));
      UiTweens::Fade(*finger, 0.0f, 0.2f);
    }
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::OverRev(float rawRatio) {
  CarOil* tank = Links().oil;
  // Use is scaled by frame time, so it doesn't depend on the frame rate. At level 10 a frame of
  // 0.02 s uses 0.03, and 0.039 above the over-rev limit.
  const float oil = OilLevelFactor(GameManager::Level) * Time::deltaTime;
  if (rawRatio <= kOverRev) {
    if (tank) tank->AddOilUsage(oil);
    CoolDown();
    return;
  }
  // CoolDown zeroes this timer, so it measures one unbroken stretch above the limit.
  fireTimer += Time::deltaTime;
  if (tank) tank->AddOilUsage(oil * 1.3f);
  // The warning fires once per stretch, after more than a second. Where WarnsInGear says no, the
  // timer and the extra oil use still run, but no flame, event or countdown follows.
  if (fireTimer <= 1.0f || fireControl || !WarnsInGear(currentGear)) return;
  fireControl = true;
  const CarDisplay* display = Links().display;
  if (Image* flame = display ? display->fireAnim() : nullptr) {
    flame->gameObject().SetActive(true);
    UiTweens::Fade(*flame, 1.0f, 0.35f);
  }
  Vibration::VibratePeek();
  AudioManager::Play(AudioClipName::OverRevWarning);
  SendGearEvent(Telemetry().engineFire, currentGear);
  OnOverRevWarning();
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::CoolDown() {
  if (const CarDisplay* display = Links().display)
    if (Image* flame = display->fireAnim()) {
      // The fade ends 0.45 s later, when the image may be gone, so the callback holds a Ref and
      // tests it.
      Ref<Image> picture = flame;
      UiTweens::Fade(*flame, 0.2f, 0.45f).OnComplete([picture] {
        if (picture) picture->gameObject().SetActive(false);
      });
    }
  fireTimer = 0.0f;
  fireControl = false;
  // StopAllTimedSequences ends more than the bomb countdown, and CoolDown runs on each frame at or
  // below the limit. Without this guard an ordinary drive would keep cancelling the start effects'
  // switch-offs.
  if (isEngineBombWorking) {
    StopAllTimedSequences();
    isEngineBombWorking = false;
  }
}

template <RecordVariant V, RecordVariant S>
Sequence PlayerCar<V, S>::CloseEngineWithDelay() {
  // The flag goes up before the wait, so the stall check doesn't start a second sequence during
  // the 0.15 s.
  isEngineStoppedWorking = true;
  co_await WaitForSeconds(0.15);
  const CarTelemetry telemetry = Telemetry();
  Corvane::Event(telemetry.engineStop, telemetry.level,
                 Params::New()
                     .Set("gear", static_cast<int32_t>(currentGear))
                     .Set("currentSpeed", std::to_string(static_cast<int>(KMh)) + " KMh"));
  CarLever* lever = Links().lever;
  // The lever call stands before the setting in the condition, so the lever returns to rest even
  // when the stall hint is switched off.
  if (lever && lever->ReturnLeverToRest() && gearSupportStoppedIsActiveLocal) {
    GameManager::Tutorial = 0;
    lever->TutorialSignalFinger(1);
  }
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::EngineStopFunc() {
  const CarDisplay* display = Links().display;
  Text* caption = display ? display->engineStopText() : nullptr;
  if (!caption) return;
  GameObject& object = caption->gameObject();
  // A caption still showing is restarted only where the subclass asks for it, as Player does.
  if (object.activeSelf() && !RestartsEngineStopCaption()) return;
  // The previous fade left the alpha at 0; white makes the text visible again.
  caption->color = Color::White();
  Ref<GameObject> shown = &object;
  object.SetActive(true);
  if (auto* rect = dynamic_cast<RectTransform*>(&caption->transform())) {
    // Each run starts from the same height, rising from 570 to 670 while the text fades; otherwise
    // repeated stalls would push it ever higher.
    rect->anchoredPosition = Vector2(0.0f, 570.0f);
    UiTweens::AnchorPosY(*rect, rect->anchoredPosition.y + 100.0f, 1.5f);
  }
  UiTweens::Fade(*caption, 0.0f, 1.5f).OnComplete([shown] {
    if (shown) shown->SetActive(false);
  });
}

// --- [SECTION] The finish: victory, defeat, the prize at rest ---

template <RecordVariant V, RecordVariant S>
Vector3 PlayerCar<V, S>::CenterOfMassPoint() const {
  const Transform* point = _vehicleSettings.centerOfMass.get();
  return point ? point->position() : transform().position();
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::Freeze(Rigidbody& body) {
  body.collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;
  // A kinematic body no longer answers to forces, so the car stays where it came to rest.
  body.isKinematic = true;
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::TweenVelocityToRest() {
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

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::PlayerFinishTheLevel() {
  CarRace* race = Links().race;
  if (!race) return;
  // The finish is recorded before the ranking is arranged, and OnTriggerEnter reads the player's
  // index only after both.
  race->RecordPlayerFinish(GameManager::Username);
  race->RankingArrange();
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::OnTriggerEnter(Collider& other) {
  GameObject& object = other.gameObject();
  // Victory and Defeat move a present race out of Normal, so touching the finish again doesn't
  // count twice.
  if (RaceState() == GameState::Normal && object.CompareTag("Finish")) {
    GameManager::Tutorial = 1;
    PlayerFinishTheLevel();
    theEngineIsRunning = false;
    enableEngineSound = false;
    engineSoundFactor = 0.0f;
    // Both outcomes start timed sequences of their own, so the old ones must be stopped before
    // either is chosen.
    StopAllTimedSequences();
    const CarRace* race = Links().race;
    if (!race || race->playerFinishIndex() <= 0)
      Victory(object);
    else
      Defeat();
  }
  // The state is read again because the branch above may just have changed it. Prize lines count
  // only after a victory.
  if (RaceState() != GameState::Victory || !object.CompareTag("FinishConfetti")) return;
  const CarLinks links = Links();
  Component* line = links.finish ? links.finish->PassPrizeLine(object) : nullptr;
  if (!line) return;
  // Each accepted line replaces the one before, so the last one passed decides the multiplier in
  // VictoryHandling.
  lastFinishCollider = line;
  Vibration::VibrateNope();
  if (links.display && links.display->isNitroOnline())
    if (CarNitro* nitro = links.nitro) nitro->CloseNitroPanel();
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::Victory(GameObject& finish) {
  OnVictory();
  const CarLinks links = Links();
  // Tweens still moving the camera or the car would work against the new chase settings and the
  // roll-out, so they end first.
  if (Camera* camera = Camera::main()) KillTweens(static_cast<const Object*>(&camera->transform()));
  KillTweens(static_cast<const Object*>(&transform()));
  if (links.race) links.race->SetGameState(GameState::Victory);
  GameManager::LevelStatus = 1;
  if (nameCanvas) nameCanvas->SetActive(false);
  AudioManager::Play(AudioClipName::Victory);
  if (links.finish)
    links.finish->SteerChaseCamera({.offset = Vector3(2.2f, 1.4f, -4.0f), .followSpeed = 10.0f, .carryLight = true});
  TweenFov(80.0f, 0.11f);
  if (links.panels) links.panels->Complete(true);
  if (links.race) links.race->SetPlayerFinishLine();
  // The prize is reckoned from the speed at the line, kept here because the car has nearly stopped
  // when VictoryHandling works it out.
  lastKmh = static_cast<int>(KMh);
  EgzosFunc();
  FarFunc(3.0f);
  FireHoleFunc();
  SmokeFunc();
  // Player::FixedUpdate sets no torque after the race, so the last value would keep driving the
  // car. No brake is applied here: the car rolls on over the prize lines.
  for (const Ref<WheelCollider>& wheel : wheelColliderList)
    if (wheel) wheel->motorTorque = 0.0f;
  for (ParticleSystem* system : finish.GetComponentsInChildren<ParticleSystem>(true)) {
    GameObject& cannon = system->gameObject();
    if (!cannon.CompareTag("Confetti")) continue;
    system->Play();
    if (AudioSource* sound = cannon.GetComponent<AudioSource>()) sound->Play();
  }
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::Defeat() {
  const CarLinks links = Links();
  if (links.race) links.race->SetGameState(GameState::Failed);
  GameManager::LevelStatus = 0;
  if (links.panels) links.panels->Complete(false);
  if (links.race) links.race->SetPlayerFinishLine();
  // The velocity is eased to zero over 1.5 s along with the wheel brakes set below.
  TweenVelocityToRest();
  if (links.finish) links.finish->SteerChaseCamera({.offset = Vector3(3.5f, 3.0f, 3.5f), .offsetSeconds = 1.5f});
  if (links.nitro) StartSequence(links.nitro->Delay(false));
  for (const Ref<WheelCollider>& wheel : wheelColliderList)
    if (wheel) {
      wheel->motorTorque = 0.0f;
      wheel->brakeTorque = 1000.0f;
    }
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::VictoryHandling() {
  if (wheelTDIsGrounded && wheelTEIsGrounded && trailController) trailController->Trailtoogle(true);
  // RestKmh is 3.5 for Player. The flag makes the steps below, the prize among them, run once
  // although this is called each frame of the victory.
  if (KMh > RestKmh() || isLevelFinish) return;
  isLevelFinish = true;
  if (ms_Rigidbody) Freeze(*ms_Rigidbody);
  FireHoleCloserFunc();
  const CarLinks links = Links();
  // It stays empty when no prize line was passed; LevelMoney then adds its flat 10 and
  // `lastMultiplier` keeps its old value.
  std::optional<int> multiplier;
  if (lastFinishCollider && links.finish) multiplier = links.finish->carpanMiktari(*lastFinishCollider);
  levelMoney = LevelMoney(lastKmh, multiplier);
  if (multiplier) lastMultiplier = *multiplier;
  if (links.nitro) StartSequence(links.nitro->Delay(true));
  if (trailController) trailController->Trailtoogle(false);
  if (links.finish) links.finish->SteerChaseCamera({.followSpeed = 3.0f, .lookSpeed = 5.0f});
  TweenFov(75.0f, 3.5f);
}

// --- [SECTION] The start check ---

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::PlayerStartCheck() {
  // The handle is kept so that CancelStartCheck can stop this one sequence and leave the others
  // running.
  startCheck_ = StartSequence(StartCheck());
}

template <RecordVariant V, RecordVariant S>
Sequence PlayerCar<V, S>::StartCheck() {
  playerStartCheckWorking = true;
  co_await WaitForSeconds(playerStartCheckDelayTimeLocal);
  if (CarLever* lever = Links().lever) lever->TutorialSignalFinger(1);
  playerStartCheckWorking = false;
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::CancelStartCheck() {
  if (startCheck_ != 0) StopSequence(startCheck_);
  // Zero stands for no check, so a second cancel does nothing.
  startCheck_ = 0;
}

// --- [SECTION] Effects ---

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::TakeEmissionSwitches() {
  fastParticleEmission = EmissionSwitch{fastParticle};
  for (int f = 0; f < 2; ++f) {
    fireParticleEmission[f] = EmissionSwitch{fireParticles[f]};
    if (!fireParticles[f]) continue;
    Transform& flame = fireParticles[f]->transform();
    // Slots 0 and 1 hold the two flames, followed by four slots for each flame's children: child 2
    // of flame 1 lands in 2 + 4 + 2 = 8. The limit of four keeps flame 0's children out of flame
    // 1's slots.
    for (int c = 0; c < 4 && c < flame.childCount(); ++c)
      fireParticleEmission[2 + 4 * f + c] =
          EmissionSwitch{flame.GetChild(c)->gameObject().GetComponent<ParticleSystem>()};
  }
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::CarStartEffects() {
  if (isNitroOnline)
    if (CarNitro* nitro = Links().nitro) nitro->NitroCloserDelayStarter();
  TrailFunc(1.0f);
  FarFunc(1.0f);
  SmokeFunc();
  EgzosFunc();
  AudioManager::Play(AudioClipName::TyreSqueal);
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::TrailFunc(float time) {
  if (trailController) trailController->Trailtoogle(true);
  StartSequence(SwitchOffLater(time, true));
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::FarFunc(float time) {
  if (trailController) trailController->BackLightControl(true);
  StartSequence(SwitchOffLater(time, false));
}

template <RecordVariant V, RecordVariant S>
Sequence PlayerCar<V, S>::SwitchOffLater(float time, bool trail) {
  co_await WaitForSeconds(time);
  // The controller may have gone during the wait, so it is tested again here.
  if (!trailController) co_return;
  if (trail)
    trailController->Trailtoogle(false);
  else
    trailController->BackLightControl(false);
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::SmokeFunc() {
  for (const Ref<ParticleSystem>& smoke : smokeParticles) Play(smoke);
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::EgzosFunc() {
  for (const Ref<ParticleSystem>& puff : egzosParticles) Play(puff);
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::FireHoleFunc() {
  for (const EmissionSwitch& flame : fireParticleEmission) flame.SetEnabled(true);
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::FireHoleCloserFunc() {
  for (const EmissionSwitch& flame : fireParticleEmission) flame.SetEnabled(false);
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::SpeedEffect() {
  // The flag makes the emission switch only when the speed crosses 90: going from 89 to 91 turns
  // it on once, and later frames above 90 change nothing.
  if (KMh > 90.0f && !isPlayerFast) {
    isPlayerFast = true;
    fastParticleEmission.SetEnabled(true);
  } else if (KMh <= 90.0f && isPlayerFast) {
    isPlayerFast = false;
    fastParticleEmission.SetEnabled(false);
  }
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::RedLineBubbles(bool redLine) {
  if (redLine && !isBubbleAlive) {
    isBubbleAlive = true;
    for (const Ref<ParticleSystem>& bubble : bubbleParticles)
      if (bubble) bubble->gameObject().SetActive(true);
  } else if (!redLine) {
    // Dropping below the red line clears the flag, so the next time above it shows the bubbles
    // again.
    isBubbleAlive = false;
    for (const Ref<ParticleSystem>& bubble : bubbleParticles)
      if (bubble) bubble->gameObject().SetActive(false);
  }
}

template <RecordVariant V, RecordVariant S>
void PlayerCar<V, S>::PlaceEffect(const char* name, Vector3 worldPoint, Ref<GameObject>* keep) {
  std::shared_ptr<Template> effect = Resources::LoadTemplate(name);
  if (!effect) return;
  // The effect becomes a child of the car, so it moves along after being placed at the world
  // point. `keep` is written only when the template loads; otherwise it holds its earlier value.
  GameObject* placed = Instantiate(*effect, &transform());
  placed->transform().SetPosition(worldPoint);
  if (keep) *keep = placed;
}

// The member bodies live in this .cpp, so each variant pair in use has to be instantiated here or
// its calls won't link. Player derives from this first pair.
template class PlayerCar<RecordVariant::Two, RecordVariant::Plain>;
template class PlayerCar<RecordVariant::Three, RecordVariant::Three>;

}  // namespace rl::game
