// Player: the player's car in the main race: wheel torque from the engaged gear, speed, the
// engine-speed ratio and rev needle, the engine sound, the balance correction.
//
// The car has no throttle and no brake: in gear it pulls with a fixed throttle that only the
// engine upgrade raises, and the gear lever writes `currentGear`. The race events of the same
// frame (shift hints, stalls, overheating, running dry, the finish) plug in through PlayerRaceEvents.
#pragma once

#include "game/presentation/trail_controller.h"
#include "game/vehicle/player_drive.h"
#include "game/vehicle/vehicle_records.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <array>
#include <string>

namespace rl {
class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace rl

namespace rl::game {

class Timer;

/// The race-event checks that run inside the car's frame, at the points the car calls them.
class PlayerRaceEvents {
 public:
  virtual ~PlayerRaceEvents() = default;
  /// Every frame, after the wheel visuals.
  virtual void FailureCountdownDisplay() {}
  /// Every frame of a running race, before the progress bar.
  virtual void RunningDryCheck() {}
  /// Every frame of a running race, after the needle: shift hints, stall, over-rev, oil, effects.
  virtual void GearChecks(const GearCheck& check) { (void)check; }
  /// Every frame, after the engine sound.
  virtual void SpeedEffect() {}
  /// Every frame after a won race: trails and coming to rest.
  virtual void VictoryHandling() {}
};

/// Turns one particle system's emission on or off; a switch without a system does nothing.
struct EmissionSwitch {
  Ref<ParticleSystem> system;
  void SetEnabled(bool enabled) const;
  bool enabled() const;
};

class Player : public Component, public PlayerDriveMain {
 public:
  static inline Player* instance = nullptr;

  VehicleAdjustmentClassFree2 _vehicleSettings;
  VehicleWheelsClassFree2 _wheels;
  /// The engine sound source created at set-up when the car has an engine clip.
  Ref<AudioSource> engineSoundAUD;

  Ref<Rigidbody> ms_Rigidbody;
  std::array<Ref<WheelCollider>, 4> wheelColliderList;  // right front, left front, right rear, left rear
  std::array<Ref<Transform>, 4> wheelTransformList;     // their meshes
  int notificationGear = 0;
  bool shiftBool = false;
  float shiftTimer = 0.0f;
  bool wheelFDIsGrounded = false, wheelFEIsGrounded = false, wheelTDIsGrounded = false, wheelTEIsGrounded = false;
  int layerMask = 0;          // layers the balance probe hits
  Ref<Transform> rayCastObj;  // origin of the balance probe
  bool rayControl = false;    // rotation frozen in the air, waiting for ground ahead
  Ref<TrailController> trailController;
  bool fireControl = false;
  float fireTimer = 0.0f;
  std::array<Ref<ParticleSystem>, 2> bubbleParticles;  // red-line effect
  bool isBubbleAlive = false;
  bool isPlayerFast = false;
  bool isLevelFinish = false;
  Ref<GameObject> nameCanvas;                         // name label; its first child's first child carries the text
  std::array<Ref<ParticleSystem>, 2> smokeParticles;  // tyre smoke
  bool isGameStarted = false;
  std::array<Ref<ParticleSystem>, 2> egzosParticles;  // exhaust puffs
  /// Exhaust flames, each with four child systems.
  std::array<Ref<ParticleSystem>, 2> fireParticles;
  /// The flames' emission switches: the two flames, then the children of flame 0, then of flame 1.
  std::array<EmissionSwitch, 10> fireParticleEmission;
  Ref<ParticleSystem> upgradeParticle;
  Ref<ParticleSystem> fastParticle;  // speed effect
  EmissionSwitch fastParticleEmission;
  int levelMoney = 0;
  int lastKmh = 0;
  float angularAngleLimit = 0.45f;  // |world rotation x| above which the airborne car is frozen
  Ref<Timer> timer;
  Ref<GameObject> smokePartic;
  bool isNitroOnline = false;
  float nitroMultiplierLocal = 30.0f;  // m/s² forward while nitro is on
  float nitroTimerLocal = 3.0f;        // s
  int lastMultiplier = 0;
  bool isEngineStoppedWorking = false;
  bool isEngineBombWorking = false;
  bool playerStartCheckWorking = false;
  bool gearSupportStoppedIsActiveLocal = true;
  bool gearSupportGeneralIsActiveLocal = true;
  float gearSupportGeneralDelayTimeLocal = 3.0f;  // s
  float playerStartCheckDelayTimeLocal = 0.5f;    // s
  bool engineBombActiveLocal = false;
  float engineBombTimeLocal = 3.0f;                      // s
  float engineCoolerUpgradeIncreaseAmountLocal = 0.25f;  // s per cooler level
  float explodedTimerSecondLocal = 3.0f;                 // s
  int engineBombLevelLocal = 2;
  bool fuelPanelOpened = false;
  bool fuelOver = false;

  /// The race-event checks; null until the race events are in place.
  PlayerRaceEvents* raceEvents = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;

  /// Remote values, third upgrade slot, throttle, start gear, body, wheels and engine sound.
  void SetValues();
  /// Gear curves and speed tables from the engine upgrade (or the try-again boost).
  void SetCurveAndLimits();
  /// Drive torque for one physics wheel, N·m.
  float VehicleTorque(WheelCollider& wheel);
  /// Motor torque on the driven wheels, then the launch and nitro pushes.
  void ApplyTorque();
  /// Wheel meshes follow the physics wheels' poses.
  void meshMove();
  /// The engine sound of one frame.
  void Sounds();
  /// The gear check of a running race: engine-speed ratio and needle, then the race events.
  void ShowGearPanel();
  /// A child object `name` at the car with a fully spatial sound source without Doppler shift.
  AudioSource* GenerateAudioSource(const std::string& name, float minDistance, float volume,
                                   std::shared_ptr<AudioClip> audioClip, bool loop, bool playNow, bool playAwake);
  static float ClampAngle(float angle, float min, float max) { return game::ClampAngle(angle, min, max); }

  /// Every layer except 9, the layer of the cars themselves.
  static constexpr int kBalanceProbeMask = -513;

 private:
  void BalanceCorrection();
  void SetBrakes(float torque);
  void TakeEmissionSwitches();
  /// The engine sound source's dials, for the drivetrain's sound and red-line work.
  template <class Work>
  void WithSoundDials(Work work);
};

}  // namespace rl::game
