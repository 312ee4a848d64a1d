// PlayerCar: what the player's car of the main race (Player) and of the event race (PlayerEvent)
// share: the body, wheels and engine sound, the gear check with its hints, stall and over-rev
// warning, the finish with victory or defeat, the prize at rest, the start check and the effects.
//
// The two controllers differ in their records (`V`, `S`), in the race and screen they reach (their
// CarLinks) and in a few rules they give through the hooks below; each composes its own set-up and
// frame from the shared steps. The shared race events live in player_race_events.cpp, the effects
// in player_effects.cpp.
#pragma once

#include "game/presentation/trail_controller.h"
#include "game/vehicle/car_links.h"
#include "game/vehicle/player_drive.h"
#include "game/vehicle/player_effects.h"
#include "game/vehicle/vehicle_records.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/sequence/sequence.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace rl {
class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
class Tween;
class WheelCollider;
}  // namespace rl

namespace rl::game {

class Timer;

/// The race, screen, lever and finish a car reaches; null entries are missing parts.
struct CarLinks {
  CarRace* race = nullptr;
  CarHud* hud = nullptr;
  CarDisplay* display = nullptr;
  CarOil* oil = nullptr;
  CarPanels* panels = nullptr;
  CarLever* lever = nullptr;
  CarFinish* finish = nullptr;
  CarNitro* nitro = nullptr;
};

/// When the car gives shift hints.
struct ShiftHintRules {
  bool enabled = true;
  /// The first levels' rules: a second in either zone (down below 0.32 from gear 2, up above 0.75
  /// up to gear 4); else only the up hint after the remote delay, below the top gear.
  bool earlyLevels = true;
};

/// The analytics the car sends itself.
struct CarTelemetry {
  const char* engineFire = "";
  const char* engineStop = "";
  int level = 1;
};

template <RecordVariant V, RecordVariant S>
class PlayerCar : public Component, public PlayerDrive<V, S> {
 public:
  using Drive = PlayerDrive<V, S>;
  using Drive::_sounds;
  using Drive::_vehicleTorque;
  using Drive::changinGearsAuto;
  using Drive::currentGear;
  using Drive::enableEngineSound;
  using Drive::engineInput;
  using Drive::engineSoundFactor;
  using Drive::KMh;
  using Drive::oran;
  using Drive::speedLerpSound;
  using Drive::theEngineIsRunning;
  using Drive::vehicleScale;
  using Drive::verticalInput;

  // --- The car's parts, from its template ---
  VehicleAdjustment<V> _vehicleSettings;
  VehicleWheels<V> _wheels;
  Ref<Rigidbody> ms_Rigidbody;
  std::array<Ref<WheelCollider>, 4> wheelColliderList;  // right front, left front, right rear, left rear
  std::array<Ref<Transform>, 4> wheelTransformList;     // their meshes
  /// The engine sound source created at set-up when the car has an engine clip.
  Ref<AudioSource> engineSoundAUD;
  Ref<TrailController> trailController;
  Ref<GameObject> nameCanvas;  // name label; its first child's first child carries the text
  Ref<Timer> timer;            // the failure panel's countdown

  // --- Remote tuning, read at set-up (the event car keeps these defaults) ---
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
  Ref<ParticleSystem> fastParticle;  // speed effect
  EmissionSwitch fastParticleEmission;
  bool isPlayerFast = false;    // the speed effect is on
  Ref<GameObject> smokePartic;  // the overheat flame placed at the car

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

 protected:
  // --- What each car decides for itself ---
  /// The race and screen this car plays in, looked up at each use.
  virtual CarLinks Links() const = 0;
  virtual ShiftHintRules HintRules() const = 0;
  /// The over-rev warning may show in `gear`.
  virtual bool WarnsInGear(int gear) const = 0;
  /// The over-rev warning has just come up.
  virtual void OnOverRevWarning() = 0;
  virtual CarTelemetry Telemetry() const = 0;
  /// Top pitch of the engine sound and the scale of its pitch mapping.
  virtual float EngineSoundTop() const = 0;
  /// km/h at or below which the winner has come to rest and takes its prize.
  virtual float RestKmh() const = 0;
  /// A new stall restarts the engine-stop caption while it still shows.
  virtual bool RestartsEngineStopCaption() const = 0;
  /// The player won: the first step, before the shared victory work.
  virtual void OnVictory() = 0;

  // --- Shared steps the controllers compose their set-up and frame from ---
  /// Set-up of the body: layer mask, emission switches, trails, scale, wheel lists, the rigid body
  /// with `massKg`, the engine sound from the car's own record.
  void SetUpBody(int massKg);
  /// Speed, the label facing the camera and the wheel meshes.
  void ReadSpeed();
  /// The running race's frame: progress bar, speed text, air drag, ground flags, gear check.
  void RaceFrame();
  void BalanceCorrection();
  /// The engine sound with the profile's sound setting.
  void EngineSoundFrame();
  void SetBrakes(float torque);
  /// The state of this car's race; BeforeStart without a race controller.
  GameState RaceState() const;
  /// Defeat: the car brakes to a stop, the camera pulls back and the result sequence starts.
  void Defeat();
  void VictoryHandling();
  void SpeedEffect();
  void TweenVelocityToRest();
  /// The body leaves the physics where it stands.
  static void Freeze(Rigidbody& body);
  Vector3 CenterOfMassPoint() const;
  /// Places template `name` under the car at a world point.
  void PlaceEffect(const char* name, Vector3 worldPoint, Ref<GameObject>* keep);
  void SendGearEvent(const char* type, int gear) const;
  /// Hides the gear panel, the speedometer and the in-race retry button.
  void HideInRaceDisplay() const;
  /// The main camera's field of view eases to `to` degrees over `seconds`; null without a camera.
  static Tween* TweenFov(float to, float seconds);

 private:
  /// After the needle: neutral's cool-down, or hints, stall, over-rev, oil and effects in gear.
  void RaceEventChecks(const GearCheck& check);
  void ShiftHints();
  void GiveShiftHint(bool up);
  void ResetShiftHint();
  /// r > 0.75 warns and uses oil faster; below, it cools down.
  void OverRev(float rawRatio);
  /// The flame picture fades down and goes; a running overheat countdown is defused.
  void CoolDown();
  void Victory(GameObject& finish);
  Sequence StartCheck();

  void TakeEmissionSwitches();
  /// The bubbles show while the engine is at or past the red line.
  void RedLineBubbles(bool redLine);
  Sequence SwitchOffLater(float time, bool trail);

  SequenceId startCheck_ = 0;
  /// The engine sound source's dials, for the drivetrain's sound and red-line work.
  template <class Work>
  void WithSoundDials(Work work);
};

extern template class PlayerCar<RecordVariant::Two, RecordVariant::Plain>;
extern template class PlayerCar<RecordVariant::Three, RecordVariant::Three>;

}  // namespace rl::game
