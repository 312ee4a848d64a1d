// PlayerDrive: the player's car without its body: the drivetrain's fields and the parts of its
// frame that need no physics (torque of one wheel, engine-speed ratio and red-line wobble, the
// engine sound's pitch and volume).
//
// The car controllers of the main race and the event race share it; they add the body, the wheels
// and the screen. Speeds are km/h, ratios run 0 at a gear's band bottom to 1 at its red line.
#pragma once

#include "game/vehicle/drivetrain.h"
#include "game/vehicle/vehicle_records.h"

#include <algorithm>

namespace rl::game {

/// The two dials of the engine sound source the car turns every frame.
struct EngineSoundDials {
  float volume = 0.0f;  // 0..1
  float pitch = 1.0f;   // playback rate, 1 = recorded
};

/// What the engine-speed check of one frame found.
struct GearCheck {
  bool ran = false;  // false: no valid gear engaged, nothing was checked
  bool neutral = false;
  float rawRatio = 0.0f;  // (KMh − band bottom) ÷ (red line − band bottom), unclamped; gears only
};

/// `V` is the variant of the torque record, `S` of the sound record.
template <RecordVariant V, RecordVariant S>
class PlayerDrive {
 public:
  TorqueAdjustment<V> _vehicleTorque;
  VehicleSounds<S> _sounds;

  bool changinGearsAuto = false;    // a gear change is in progress (the lever writes it)
  bool theEngineIsRunning = false;  // a gear is engaged and the engine runs
  bool enableEngineSound = false;   // engine stopped: true keeps an idle sound, false fades it out
  float engineSoundFactor = 0.0f;   // multiplier of the in-gear pitch
  float pitchAUD = 1.0f;            // in-gear pitch target after clamping
  float speedLerpSound = 1.0f;      // 1/s: how fast the in-gear pitch follows its target
  float nextPitchAUD = 0.0f;        // in-gear pitch target before clamping
  float vehicleScale = 0.0f;        // the car's vertical world scale; multiplies the torque
  float verticalInput = 0.8f;       // fixed throttle level, from the engine upgrade
  float engineInput = 0.0f;         // throttle the torque model uses: verticalInput clamped to 0..1
  float torqueM = 0.0f;             // N·m, last wheel torque before the gear factor
  float rpmTempTorque = 0.0f;       // |rpm| of the last wheel evaluated
  float adjustTorque = 0.0f;        // last gear factor applied
  float oran = 0.0f;                // shown engine-speed ratio, 0..1
  float ilkOran = 0.0f;             // the previous frame's smoothed ratio
  float KMh = 0.0f;                 // km/h
  int currentGear = 0;              // 0 neutral, 1..8 forward gears
  bool startBoolForTimer = false;   // enables the wheel-spin cuts; nothing in the game sets it
  float wheelManuelTorque = 1.0f;   // multiplier of all drive torque
  int pitchFloat = 0;               // frame counter of the red-line wobble
  float redlineOran = 0.0f;         // ratio shown during the red-line wobble

  /// Replaces the gear curves and speed tables, every speed stretched by `scale`.
  void ApplyGearScale(float scale) { PlayerGearTables(scale).ApplyTo(_vehicleTorque); }

  /// Drive torque for one wheel turning at `wheelRpm` (signed) with radius `radiusM`, N·m;
  /// keeps torqueM, rpmTempTorque and adjustTorque.
  float TorqueFor(float wheelRpm, float radiusM);

  /// The engine-speed ratio of one frame of a running race: smooths `oran` towards the engaged
  /// gear's ratio (once per frame, whatever its length; neutral sinks at 0.8 a second) and makes it
  /// tremble above 0.99, nudging `sound`'s pitch when there is a sound source.
  GearCheck EngineSpeedRatio(float dt, EngineSoundDials* sound);

  /// The rev needle's z angle, degrees: ratio 0 at +90, ratio 1 at −90.
  static float NeedleAngle(float ratio) { return 90.0f - 180.0f * ratio; }

  /// The engine sound of one frame: pitch targets, then (with a source) its volume and pitch; the
  /// pitch tops out at the sound record's speedOfEngineSound.
  void Sounds(float dt, EngineSoundDials* source) { Sounds(dt, source, _sounds.speedOfEngineSound); }
  /// The same with `top` as the top pitch and the scale of the pitch mapping.
  void Sounds(float dt, EngineSoundDials* source, float top);

  /// Gear g has entries in the tables.
  static bool InTables(int gear) { return gear >= 1 && gear <= kRecordGears; }
};

using PlayerDriveMain = PlayerDrive<RecordVariant::Two, RecordVariant::Plain>;
using PlayerDriveEvent = PlayerDrive<RecordVariant::Three, RecordVariant::Three>;

extern template class PlayerDrive<RecordVariant::Two, RecordVariant::Plain>;
extern template class PlayerDrive<RecordVariant::Three, RecordVariant::Three>;

/// a + (b − a) × t with t clamped to 0..1, as the engine's own Lerp.
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace rl::game
