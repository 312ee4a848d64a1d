#include "game/vehicle/player.h"

#include "game/core/game_manager.h"
#include "game/presentation/timer.h"
#include "game/vehicle/car_body.h"
#include "game/vehicle/car_links.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "sdk/remote_config.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace rl::game {

void Player::Awake() {
  instance = this;
}

void Player::OnDestroy() {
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
  if (hud && hud->oilSystemActive()) GameManager::OfflineOrCooler = 2;
  engineBombTimeLocal += engineCoolerUpgradeIncreaseAmountLocal * static_cast<float>(GameManager::CoolerUpgrade);
  if (hud) verticalInput = (static_cast<float>(GameManager::EngineUpgrade) * 0.01f + 0.8f) * hud->coefficientOfSpeed();
  // Swipe and manual tap drive start in first gear; the others wait in neutral for the lever.
  currentGear = GameManager::DriveMode > 1 ? 1 : 0;
  if (GameManager::OfflineOrCooler >= 1) timer = gameObject().AddComponent<Timer>();
  layerMask = kBalanceProbeMask;
  TakeEmissionSwitches();
  trailController = FindObjectOfType<TrailController>();
  vehicleScale = transform().lossyScale().y;
  for (int i = 0; i < 4; ++i) {
    wheelColliderList[i] = _wheels.at(i).wheelCollider;
    wheelTransformList[i] = _wheels.at(i).wheelMesh;
  }
  ms_Rigidbody = ConfigureCarBody(*this, _vehicleSettings.vehicleMass, _vehicleSettings.centerOfMass.get());
  speedLerpSound = 5.0f;
  enableEngineSound = true;
  if (_sounds.engineSound)
    engineSoundAUD = GenerateAudioSource("Sound of engine", 10.0f, 0.0f, _sounds.engineSound, true, true, true);
}

void Player::SetCurveAndLimits() {
  ApplyGearScale(PlayerGearScale(GameManager::EngineUpgrade, GameManager::TryAgainBoost == 1));
}

float Player::VehicleTorque(WheelCollider& wheel) {
  return TorqueFor(wheel.rpm(), wheel.radius);
}

void Player::ApplyTorque() {
  for (int i = 0; i < 4; ++i) {
    const WheelClassFree2& w = _wheels.at(i);
    if (!w.wheelDrive || !w.wheelCollider) continue;
    w.wheelCollider->motorTorque = VehicleTorque(*w.wheelCollider) * wheelManuelTorque;
  }
  if (!ms_Rigidbody) return;
  LaunchPush(transform(), *ms_Rigidbody, KMh, currentGear);
  if (isNitroOnline && currentGear >= 1 && currentGear <= 8)
    ms_Rigidbody->AddForce(transform().forward() * nitroMultiplierLocal, ForceMode::Acceleration);
}

void Player::SetBrakes(float torque) {
  for (const Ref<WheelCollider>& wheel : wheelColliderList)
    if (wheel) wheel->brakeTorque = torque;
}

void Player::FixedUpdate() {
  const GameState state = CarRace::MainState();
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
  engineInput = std::clamp(verticalInput, 0.0f, 1.0f);
  if (ms_Rigidbody) KMh = glm::length(ms_Rigidbody->velocity()) * 3.6f;
  if (nameCanvas) FaceCamera(nameCanvas->transform());
  meshMove();
  FailureCountdownDisplay();
  const GameState state = CarRace::MainState();
  const bool allGrounded = wheelFDIsGrounded && wheelFEIsGrounded && wheelTDIsGrounded && wheelTEIsGrounded;
  if (state != GameState::Victory && !allGrounded) BalanceCorrection();
  if (state == GameState::Normal) {
    RunningDryCheck();
    CarHud* hud = CarHud::instance;
    CarRace* race = CarRace::main;
    Transform* finish = race ? race->finishLine() : nullptr;
    if (hud && finish) {
      const float finishZ = finish->position().z;
      // The race starts at z = 0; a finish line there has no distance to show.
      if (finishZ != 0.0f) hud->SetPlayerProBar(1.0f - (finishZ - transform().position().z) / finishZ);
    }
    if (hud) hud->SetKmhText(std::to_string(static_cast<int>(KMh)));
    if (ms_Rigidbody) ms_Rigidbody->drag = AirDrag(KMh, _vehicleTorque.maxVelocityKMh);
    bool* grounded[4] = {&wheelFDIsGrounded, &wheelFEIsGrounded, &wheelTDIsGrounded, &wheelTEIsGrounded};
    for (int i = 0; i < 4; ++i) *grounded[i] = wheelColliderList[i] && wheelColliderList[i]->isGrounded();
    ShowGearPanel();
  }
  if (GameManager::SoundLevel == 1) {
    if (engineSoundAUD) engineSoundAUD->volume = 1.0f;
    Sounds();
  } else if (engineSoundAUD) {
    engineSoundAUD->volume = 0.0f;
  }
  SpeedEffect();
  if (state == GameState::Victory) VictoryHandling();
}

void Player::BalanceCorrection() {
  if (!ms_Rigidbody || !rayCastObj) return;
  const auto hit = Physics::Raycast(rayCastObj->position(), transform().forward(), 2.0f, layerMask,
                                    QueryTriggerInteraction::UseGlobal, ms_Rigidbody.get());
  if (hit) {
    // Ground ahead again: let the nose come down.
    if (rayControl) {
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

void Player::meshMove() {
  FollowWheelPoses(wheelColliderList, wheelTransformList);
}

template <class Work>
void Player::WithSoundDials(Work work) {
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

void Player::Sounds() {
  WithSoundDials([this](EngineSoundDials* dials) { PlayerDriveMain::Sounds(Time::deltaTime, dials); });
}

void Player::ShowGearPanel() {
  GearCheck check;
  WithSoundDials([&](EngineSoundDials* dials) { check = EngineSpeedRatio(Time::deltaTime, dials); });
  if (!check.ran) return;
  if (CarHud::instance)
    if (Transform* needle = CarHud::instance->playerRpmBar()) needle->SetEulerAngles(Vector3(0, 0, NeedleAngle(oran)));
  RaceEventChecks(check);
}

AudioSource* Player::GenerateAudioSource(const std::string& name, float minDistance, float volume,
                                         std::shared_ptr<AudioClip> audioClip, bool loop, bool playNow,
                                         bool playAwake) {
  GameObject* home = GameObject::Create(name, &transform());
  home->transform().SetPosition(transform().position());
  AudioSource* source = home->AddComponent<AudioSource>();
  source->minDistance = minDistance;
  source->volume = volume;
  source->clip = std::move(audioClip);
  source->loop = loop;
  source->playOnAwake = playAwake;
  source->spatialBlend = 1.0f;
  source->dopplerLevel = 0.0f;
  if (playNow) source->Play();
  return source;
}

}  // namespace rl::game
