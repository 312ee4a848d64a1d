// The torque model and gear tables every car shares, as plain functions of a torque record.
//
// Speeds named `kmh` are km/h; curve units are km/h ÷ speedOfGear. Wheel rotation is in
// revolutions per minute, radii in metres, torques in N·m.
#pragma once

#include "game/vehicle/gear_curve.h"
#include "game/vehicle/vehicle_records.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rl::game {

/// The gear curves and the three speed tables a controller builds at race start.
struct GearTables {
  std::array<GearCurve, kRecordGears> gears;
  std::array<float, kRecordGears> minVelocityGears{};
  std::array<float, kRecordGears> idealVelocityGears{};
  std::array<float, kRecordGears> maxVelocityGears{};

  template <RecordVariant V>
  void ApplyTo(TorqueAdjustment<V>& record) const {
    record.gears = gears;
    record.minVelocityGears = minVelocityGears;
    record.idealVelocityGears = idealVelocityGears;
    record.maxVelocityGears = maxVelocityGears;
  }
};

/// The player's car: every key time and table entry stretched by `scale` (1 + 0.014 per engine
/// upgrade level, 1.2 with the try-again boost, 1 for the event car).
GearTables PlayerGearTables(float scale);
/// Scale of the player's gearing: 1.2 with the try-again boost, else 1 + 0.014 × engine upgrade.
float PlayerGearScale(int engineUpgrade, bool tryAgainBoost);

/// The opponents: the plain record's default curves and tables stretched by the power coefficient.
GearTables OpponentGearTables(float coefficient);
/// The opponent power coefficient, 1..1.32: it grows with the level and jumps on boss levels of
/// the main race; the event race is always 1. A boss density below 1 means no boss levels.
float OpponentPowerCoefficient(int level, bool mainRace, int bossLevelDensity, bool eventRace);

/// What one wheel's torque evaluation needs besides the record.
struct WheelTorqueInput {
  float kmh = 0.0f;
  int currentGear = 0;
  float verticalInput = 0.0f;  // fixed throttle level
  float engineInput = 0.0f;    // throttle the model uses
  float vehicleScale = 1.0f;   // the car's vertical world scale
  float wheelRpm = 0.0f;       // signed
  float wheelRadiusM = 0.0f;
  bool wheelSpinCuts = false;  // cut the torque of a spinning wheel
};

/// The torque and the diagnostics the controllers keep in their fields.
struct WheelTorqueResult {
  float torque = 0.0f;         // N·m for the wheel
  float torqueM = 0.0f;        // before the gear factor and scale
  float rpmTempTorque = 0.0f;  // |wheel rpm|
  bool reachedCurve = false;   // the gear curve was read (adjustTorque valid)
  float adjustTorque = 1.0f;   // gear factor applied
};

template <RecordVariant V>
WheelTorqueResult WheelTorque(const TorqueAdjustment<V>& rec, const WheelTorqueInput& in) {
  WheelTorqueResult out;
  out.rpmTempTorque = std::fabs(in.wheelRpm);
  if (std::fabs(in.verticalInput) < 0.5f || in.kmh > static_cast<float>(rec.maxVelocityKMh)) return out;
  if (in.wheelSpinCuts) {
    // Rim speed far beyond what the gearbox could reach, or a wheel spinning at a standstill.
    if (out.rpmTempTorque * in.wheelRadiusM > rec.speedOfGear * static_cast<float>(rec.numberOfGears * 50)) return out;
    if (in.kmh < 0.5f && out.rpmTempTorque > 25.0f / in.wheelRadiusM) return out;
  }
  // Neutral; a gear outside the tables (no writer should set one) drives nothing rather than
  // reading past them.
  if (in.currentGear < 1 || in.currentGear > kRecordGears) return out;
  const float c = rec.gears[in.currentGear - 1].Evaluate(in.kmh / rec.speedOfGear);
  out.reachedCurve = true;
  out.torqueM = rec.engineTorque * 500.0f * std::clamp(in.engineInput, 0.0f, 1.1f) * c;
  out.adjustTorque = in.currentGear < kRecordGears ? rec.manualAdjustmentOfTorques[in.currentGear - 1] : 1.0f;
  out.torque = out.torqueM * out.adjustTorque * in.vehicleScale;
  return out;
}

/// Bottom and top of gear g's engine-speed band, km/h (g ≥ 1).
template <RecordVariant V>
float GearMinKmh(const TorqueAdjustment<V>& rec, int gear) {
  return rec.minVelocityGears[gear - 1] * rec.speedOfGear;
}
template <RecordVariant V>
float GearMaxKmh(const TorqueAdjustment<V>& rec, int gear) {
  return rec.maxVelocityGears[gear - 1] * rec.speedOfGear;
}
/// Raw engine-speed ratio of gear g, unclamped: 0 at the band's bottom, 1 at the red line.
template <RecordVariant V>
float RawGearRatio(const TorqueAdjustment<V>& rec, int gear, float kmh) {
  const float m = GearMinKmh(rec, gear);
  return (kmh - m) / (GearMaxKmh(rec, gear) - m);
}

/// Raw engine-speed ratio above which the engine is over-revving: the warning, the faster oil use
/// and the overheat countdown all start past it.
inline constexpr float kOverRevRatio = 0.75f;

/// How hard gear g (1 and up, within the tables) pulls at `kmh`: its torque curve there times the
/// gear's adjustment, the two factors of the wheel torque that depend on the gear.
template <RecordVariant V>
float GearPull(const TorqueAdjustment<V>& rec, int gear, float kmh) {
  const float adjustment = gear < kRecordGears ? rec.manualAdjustmentOfTorques[gear - 1] : 1.0f;
  return rec.gears[gear - 1].Evaluate(kmh / rec.speedOfGear) * adjustment;
}

/// The opponent's shift speeds out of gear g, km/h: up above its ideal speed plus 7 curve units,
/// down below it minus 15.
template <RecordVariant V>
float OpponentUpShiftKmh(const TorqueAdjustment<V>& rec, int gear) {
  return rec.idealVelocityGears[gear - 1] * rec.speedOfGear + 7.0f * rec.speedOfGear;
}
template <RecordVariant V>
float OpponentDownShiftKmh(const TorqueAdjustment<V>& rec, int gear) {
  return rec.idealVelocityGears[gear - 1] * rec.speedOfGear - 15.0f * rec.speedOfGear;
}

/// The body's air drag: grows with speed to 0.075 at top speed, never below 0.001.
inline float AirDrag(float kmh, int maxVelocityKMh) {
  return std::clamp(kmh / static_cast<float>(maxVelocityKMh) * 0.075f, 0.001f, 0.075f);
}

/// Wraps an angle (degrees) once into −360..360, then clamps it.
inline float ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

}  // namespace rl::game
