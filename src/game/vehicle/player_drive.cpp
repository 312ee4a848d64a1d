/*
 * Turns the engaged gear and road speed into one wheel's torque, the shown engine-speed ratio and
 * the engine sound's pitch and volume. The methods read currentGear and KMh as they stand, so both
 * must be up to date before a call. EngineSpeedRatio and Sounds can work the same pitch dial: the
 * first nudges it on the red line, the second eases it towards a target.
 */
#include "game/vehicle/player_drive.h"

#include <cmath>

namespace rl::game {

template <RecordVariant V, RecordVariant S>
float PlayerDrive<V, S>::TorqueFor(float wheelRpm, float radiusM) {
  const WheelTorqueResult r = WheelTorque(_vehicleTorque, WheelTorqueInput{.kmh = KMh,
                                                                           .currentGear = currentGear,
                                                                           .verticalInput = verticalInput,
                                                                           .engineInput = engineInput,
                                                                           .vehicleScale = vehicleScale,
                                                                           .wheelRpm = wheelRpm,
                                                                           .wheelRadiusM = radiusM,
                                                                           .wheelSpinCuts = startBoolForTimer});
  // Both are overwritten on each call, so after a round of wheels they describe only the last one.
  torqueM = r.torqueM;
  rpmTempTorque = r.rpmTempTorque;
  // An early cut leaves the last gear factor as it was.
  if (r.reachedCurve) adjustTorque = r.adjustTorque;
  return r.torque;
}

template <RecordVariant V, RecordVariant S>
GearCheck PlayerDrive<V, S>::EngineSpeedRatio(float dt, EngineSoundDials* sound) {
  GearCheck check;
  if (currentGear == 0) {
    oran = std::clamp(oran - 0.8f * dt, 0.0f, 1.0f);
    // Keeps the smoothing base in step, so a gear engaged next starts from where the needle has
    // sunk to.
    ilkOran = oran;
    check.ran = true;
    check.neutral = true;
    return check;
  }
  // Below neutral (or past the tables, which no writer should set) there is no gear to check.
  if (!InTables(currentGear)) return check;
  check.ran = true;
  check.rawRatio = RawGearRatio(_vehicleTorque, currentGear, KMh);
  // A fixed fraction per frame: the needle's lag is counted in frames, not seconds.
  oran = Lerp(ilkOran, std::clamp(check.rawRatio, 0.0f, 1.0f), 0.075f);
  // Stored before the tremble overwrites oran: smoothing from a shown 0.97 would give about 0.972,
  // fall below 0.99 and end the wobble.
  ilkOran = oran;
  if (oran > 0.99f) {
    // 20 frames sinking, 9 rising, one reset: the needle and the engine tremble on the red line.
    if (pitchFloat >= 1) {
      // Twenty steps of 0.0015 take the shown ratio from 1 to 0.97, nine of 0.003 lift it to
      // 0.997, then the reset returns it to 1.
      pitchFloat -= 1;
      redlineOran -= 0.0015f;
      if (sound) sound->pitch -= 0.0015f;
    } else if (pitchFloat == -9) {
      pitchFloat = 20;
      redlineOran = 1.0f;
    } else {
      pitchFloat -= 1;
      redlineOran += 0.003f;
      if (sound) sound->pitch += 0.003f;
    }
    oran = redlineOran;
  } else {
    pitchFloat = 20;
    redlineOran = 1.0f;
  }
  return check;
}

// Pitch targets are updated even without a source. top must be at least 0.85, because std::clamp
// needs ordered bounds.
template <RecordVariant V, RecordVariant S>
void PlayerDrive<V, S>::Sounds(float dt, EngineSoundDials* source, float top) {
  engineSoundFactor = changinGearsAuto ? Lerp(engineSoundFactor, 0.75f, dt * 0.6f) : 1.0f;
  const bool inGear = InTables(currentGear);
  if (inGear) {
    const float m = GearMinKmh(_vehicleTorque, currentGear);
    const float M = GearMaxKmh(_vehicleTorque, currentGear);
    const float s = std::clamp(KMh, m, M);
    // With a red line of 200 km/h, 100 km/h gives half of top; past 200 the target stays at top.
    nextPitchAUD = engineSoundFactor * top * s / M;
    float target = nextPitchAUD;
    if (KMh < m) {
      // Lugging below the band: a low note that the pitch reaches slowly.
      nextPitchAUD = 0.85f;
      speedLerpSound = 0.5f;
      target = 0.85f;
    } else if (speedLerpSound < 4.9f) {
      speedLerpSound = Lerp(speedLerpSound, 5.0f, dt);
    }
    pitchAUD = std::clamp(target, 0.85f, top);
  } else if (currentGear == 0) {
    const float m = GearMinKmh(_vehicleTorque, 1);
    const float M = GearMaxKmh(_vehicleTorque, 1);
    nextPitchAUD = engineSoundFactor * top * std::clamp(KMh, m, M) / M;
    pitchAUD = std::clamp(nextPitchAUD, 0.85f, top);
  }
  if (!source) return;
  if (theEngineIsRunning) {
    source->volume = Lerp(source->volume, std::clamp(std::fabs(engineInput), 0.35f, 0.85f), dt * 5.0f);
    if (inGear) {
      source->pitch = Lerp(source->pitch, pitchAUD, dt * speedLerpSound);
    } else if (currentGear == 0) {
      // Neutral follows the throttle, not pitchAUD: top 2 and verticalInput 0.8 aim at 0.8 × 0.55
      // + 0.85 = 1.29.
      source->pitch = Lerp(source->pitch, std::fabs(verticalInput) * (top * 0.7f - 0.85f) + 0.85f, dt * 5.0f);
    }
  } else if (enableEngineSound) {
    source->volume = 1.0f;
    source->pitch = Lerp(source->pitch, 0.7f, dt);
  } else {
    source->volume = Lerp(source->volume, 0.0f, dt);
    source->pitch = Lerp(source->pitch, 0.0f, dt);
  }
}

// The bodies live here, so another variant pair needs its own instantiation to link.
template class PlayerDrive<RecordVariant::Two, RecordVariant::Plain>;
template class PlayerDrive<RecordVariant::Three, RecordVariant::Three>;

}  // namespace rl::game
