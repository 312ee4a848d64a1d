// Player: the player's car in the main race: wheel torque from the engaged gear, speed, the
// engine-speed ratio and rev needle, the engine sound, the balance correction.
//
// The car has no throttle and no brake: in gear it pulls with a fixed throttle that only the
// engine upgrade raises, and the gear lever writes `currentGear`. The race events of the same
// frame (shift hints, stalls, overheating, running dry, the finish) live in player_race_events.cpp,
// the particle effects they call in player_effects.cpp.
#pragma once

#include "game/presentation/trail_controller.h"
#include "game/vehicle/player_drive.h"
#include "game/vehicle/player_effects.h"
#include "game/vehicle/vehicle_records.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/sequence/sequence.h"

#include <array>
#include <functional>
#include <optional>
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

class Player : public Component, public PlayerDriveMain {
 public:
  static inline Player* instance = nullptr;

  // --- The car's parts, from its template ---
  VehicleAdjustmentClassFree2 _vehicleSettings;
  VehicleWheelsClassFree2 _wheels;
  Ref<Rigidbody> ms_Rigidbody;
  std::array<Ref<WheelCollider>, 4> wheelColliderList;  // right front, left front, right rear, left rear
  std::array<Ref<Transform>, 4> wheelTransformList;     // their meshes
  /// The engine sound source created at set-up when the car has an engine clip.
  Ref<AudioSource> engineSoundAUD;
  Ref<TrailController> trailController;
  Ref<GameObject> nameCanvas;  // name label; its first child's first child carries the text
  Ref<Timer> timer;            // the failure panel's countdown

  // --- Remote tuning, read at set-up ---
  float nitroMultiplierLocal = 30.0f;  // m/s² forward while nitro is on
  float nitroTimerLocal = 3.0f;        // s
  bool gearSupportStoppedIsActiveLocal = true;
  bool gearSupportGeneralIsActiveLocal = true;
  float gearSupportGeneralDelayTimeLocal = 3.0f;  // s
  float playerStartCheckDelayTimeLocal = 0.5f;    // s
  bool engineBombActiveLocal = false;
  float engineBombTimeLocal = 3.0f;                      // s
  float engineCoolerUpgradeIncreaseAmountLocal = 0.25f;  // s per cooler level
  float explodedTimerSecondLocal = 3.0f;                 // s
  int engineBombLevelLocal = 2;

  // --- Balance in the air ---
  bool wheelFDIsGrounded = false, wheelFEIsGrounded = false, wheelTDIsGrounded = false, wheelTEIsGrounded = false;
  int layerMask = 0;                // layers the balance probe hits
  Ref<Transform> rayCastObj;        // origin of the balance probe
  bool rayControl = false;          // rotation frozen in the air, waiting for ground ahead
  float angularAngleLimit = 0.45f;  // |world rotation x| above which the airborne car is frozen

  // --- Race state ---
  bool isGameStarted = false;
  bool isLevelFinish = false;
  bool isNitroOnline = false;
  bool isEngineStoppedWorking = false;
  bool isEngineBombWorking = false;
  bool playerStartCheckWorking = false;
  bool fuelPanelOpened = false;
  bool fuelOver = false;
  // Shift hints: the gear last hinted, whether a hint is showing, s in the hint's zone.
  int notificationGear = 0;
  bool shiftBool = false;
  float shiftTimer = 0.0f;
  // Over-rev: the warning is up, s above the over-rev ratio.
  bool fireControl = false;
  float fireTimer = 0.0f;

  // --- The prize ---
  /// The last prize-multiplier line passed after winning (the track's FinishXlines).
  Ref<Component> lastFinishCollider;
  int levelMoney = 0;
  int lastKmh = 0;
  int lastMultiplier = 0;

  // --- Effects (player_effects.cpp) ---
  std::array<Ref<ParticleSystem>, 2> bubbleParticles;  // red-line effect
  bool isBubbleAlive = false;
  std::array<Ref<ParticleSystem>, 2> smokeParticles;  // tyre smoke
  std::array<Ref<ParticleSystem>, 2> egzosParticles;  // exhaust puffs
  /// Exhaust flames, each with four child systems.
  std::array<Ref<ParticleSystem>, 2> fireParticles;
  /// The flames' emission switches: the two flames, then the children of flame 0, then of flame 1.
  std::array<EmissionSwitch, 10> fireParticleEmission;
  Ref<ParticleSystem> upgradeParticle;
  Ref<ParticleSystem> fastParticle;  // speed effect
  EmissionSwitch fastParticleEmission;
  bool isPlayerFast = false;    // the speed effect is on
  Ref<GameObject> smokePartic;  // the overheat flame placed at the car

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

  // --- Race events (player_race_events.cpp) ---
  /// The stall: the lever goes back to rest 0.15 s after the engine dies.
  Sequence CloseEngineWithDelay();
  /// The engine-stop caption rises and fades.
  void EngineStopFunc();
  /// The overheat countdown: a flame, then the explosion unless the nitro is on.
  Sequence BombEngineTimer();
  /// Running dry: the car brakes to a stop and the fuel panel opens.
  void FuelOver();
  /// The finish line and the prize lines after it.
  void OnTriggerEnter(Collider& other) override;
  /// Records the player in the finishing order and ranks the field.
  void PlayerFinishTheLevel();
  /// Points the hint finger at first gear a moment from now, unless a gear goes in first.
  void PlayerStartCheck();
  /// Ends the pending start check; playerStartCheckWorking stays as it is.
  void CancelStartCheck();

  // --- Effects (player_effects.cpp) ---
  void CarStartEffects();
  /// Trails on for `time` s.
  void TrailFunc(float time);
  /// Back lights on for `time` s.
  void FarFunc(float time);
  void SmokeFunc();
  void EgzosFunc();
  /// Exhaust flames on / off.
  void FireHoleFunc();
  void FireHoleCloserFunc();

  /// Coins a won race pays: lastKmh ÷ 10 times the last prize line's multiplier, or lastKmh ÷ 10
  /// + 10 without one, kept within 10..999999.
  static int LevelMoney(int lastKmh, std::optional<int> multiplier);
  /// The oil-use factor of a level: 1 + 0.05 per level, at most 2.4.
  static float OilLevelFactor(int level);

  /// Every layer except 9, the layer of the cars themselves.
  static constexpr int kBalanceProbeMask = -513;

 private:
  void BalanceCorrection();
  void SetBrakes(float torque);

  // Race events, at the points of the frame the car calls them.
  void FailureCountdownDisplay();
  void RunningDryCheck();
  /// After the needle: neutral's cool-down, or hints, stall, over-rev, oil and effects in gear.
  void RaceEventChecks(const GearCheck& check);
  void ShiftHints();
  void GiveShiftHint(bool up);
  void ResetShiftHint();
  /// r > 0.75 warns, uses oil faster and may start the overheat countdown; below, it cools down.
  void OverRev(float rawRatio);
  /// The flame picture fades down and goes; a running overheat countdown is defused.
  void CoolDown();
  void VictoryHandling();
  void Victory(GameObject& finish);
  void Defeat();
  void Explode();
  /// The camera widens by 18° over `seconds`, then `then` runs.
  void WidenCamera(float seconds, std::function<void()> then);
  /// The body stops in the physics, the camera narrows back and the failure countdown starts.
  void FreezeForFailurePanel();
  /// The failure panel's countdown starts from "explodedPanelTimerSecond".
  void StartFailureCountdown();
  Sequence StartCheck();
  Vector3 CenterOfMassPoint() const;
  void TweenVelocityToRest();

  // Effects.
  void TakeEmissionSwitches();
  void SpeedEffect();
  /// The bubbles show while the engine is at or past the red line.
  void RedLineBubbles(bool redLine);
  Sequence SwitchOffLater(float time, bool trail);
  /// Places template `name` under the car at a world point.
  void PlaceEffect(const char* name, Vector3 worldPoint, Ref<GameObject>* keep);

  SequenceId startCheck_ = 0;
  /// The engine sound source's dials, for the drivetrain's sound and red-line work.
  template <class Work>
  void WithSoundDials(Work work);
};

}  // namespace rl::game
