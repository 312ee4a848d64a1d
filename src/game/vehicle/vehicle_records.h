// The four records every car carries: engine and gearbox, body, wheels, engine sound.
//
// Each record exists in up to three variants with the same fields and their own defaults: the plain
// names for the opponents, the names ending in 2 for the player's car of the main race, 3 for the
// event car. A record holds data only; the car controllers read it every frame and physics step.
#pragma once

#include "game/vehicle/gear_curve.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

#include <array>
#include <memory>

namespace rl {
class WheelCollider;
class AudioClip;
}  // namespace rl

namespace rl::game {

enum class RecordVariant { Plain, Two, Three };

/// Gears a record has room for; the lever engages at most 8.
inline constexpr int kRecordGears = 12;

/// Engine and gearbox. Speeds in the curves and the three tables are curve units: km/h ÷ speedOfGear.
template <RecordVariant V>
struct TorqueAdjustment {
  /// Top speed, km/h: above it the drive torque is 0; also scales the air drag.
  int maxVelocityKMh = 250;
  /// Engine strength: drive torque (N·m) = engineTorque × 500 × throttle × curve value.
  float engineTorque = 3.0f;
  /// Forward gears: the opponent's top gear and the wheel-spin cap.
  int numberOfGears = 6;
  /// km/h per curve unit.
  float speedOfGear = V == RecordVariant::Plain ? 1.5f : 2.0f;
  /// Per-gear torque factor, entry g − 1 for gear g.
  std::array<float, kRecordGears> manualAdjustmentOfTorques{1.1f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  /// Torque curve of gear g at entry g − 1.
  std::array<GearCurve, kRecordGears> gears = DefaultGears();
  /// Per gear: curve-unit speed where the engine-speed ratio is 0.
  std::array<float, kRecordGears> minVelocityGears =
      V == RecordVariant::Plain
          ? std::array<float, kRecordGears>{0, 15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165}
          : std::array<float, kRecordGears>{0, 20, 35, 50, 65, 80, 95, 110, 125, 140, 155, 170};
  /// Per gear: curve-unit speed around which an automatic gearbox changes gear.
  std::array<float, kRecordGears> idealVelocityGears{10, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180};
  /// Per gear: curve-unit speed where the engine-speed ratio is 1 (the red line).
  std::array<float, kRecordGears> maxVelocityGears =
      V == RecordVariant::Plain
          ? std::array<float, kRecordGears>{30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180, 195}
          : std::array<float, kRecordGears>{35, 55, 75, 95, 110, 125, 140, 155, 165, 185, 205, 225};

  static std::array<GearCurve, kRecordGears> DefaultGears();
};

/// Body.
template <RecordVariant V>
struct VehicleAdjustment {
  bool startOn = true;  // carried; nothing reads it
  /// Mass given to the rigid body, kg.
  int vehicleMass = 2000;
  /// The body's centre of mass goes to this point; unset: the body's own origin.
  Ref<Transform> centerOfMass;
  GearCurve angle_x_Velocity{{0, 1}, {500, 0.8f}};  // carried; nothing reads it
};

/// One wheel.
template <RecordVariant V>
struct Wheel {
  /// The visible wheel, moved every frame to the physics wheel's pose.
  Ref<Transform> wheelMesh;
  /// The physics wheel that receives motor and brake torque.
  Ref<WheelCollider> wheelCollider;
  /// The wheel receives drive torque.
  bool wheelDrive = true;
  bool wheelHandBrake = true;                 // carried; nothing reads it
  bool wheelTurn = false;                     // carried; nothing reads it
  Vector3 wheelWorldPosition{0.0f, 0.0f, 0.0f};  // carried; nothing reads it
  float wheelColliderRPM = 0.0f;              // carried; nothing reads it
};

/// The wheel set, in the order right front, left front, right rear, left rear.
template <RecordVariant V>
struct VehicleWheels {
  int wheelMass = 100;  // carried; nothing reads it
  Wheel<V> rightFrontWheel;
  Wheel<V> leftFrontWheel;
  Wheel<V> rightRearWheel;
  Wheel<V> leftRearWheel;

  /// Wheel i in the game's wheel order (0 right front .. 3 left rear).
  Wheel<V>& at(int i) {
    Wheel<V>* all[4] = {&rightFrontWheel, &leftFrontWheel, &rightRearWheel, &leftRearWheel};
    return *all[i];
  }
  const Wheel<V>& at(int i) const { return const_cast<VehicleWheels*>(this)->at(i); }
};

/// Engine sound (the player's cars only).
template <RecordVariant V>
struct VehicleSounds {
  /// Top pitch of the engine sound and the scale of its pitch-to-speed mapping.
  float speedOfEngineSound = 3.5f;
  /// The looped engine sound.
  std::shared_ptr<AudioClip> engineSound;
};

using TorqueAdjustmentClassFree = TorqueAdjustment<RecordVariant::Plain>;
using TorqueAdjustmentClassFree2 = TorqueAdjustment<RecordVariant::Two>;
using TorqueAdjustmentClassFree3 = TorqueAdjustment<RecordVariant::Three>;
using VehicleAdjustmentClassFree = VehicleAdjustment<RecordVariant::Plain>;
using VehicleAdjustmentClassFree2 = VehicleAdjustment<RecordVariant::Two>;
using VehicleAdjustmentClassFree3 = VehicleAdjustment<RecordVariant::Three>;
using WheelClassFree = Wheel<RecordVariant::Plain>;
using WheelClassFree2 = Wheel<RecordVariant::Two>;
using WheelClassFree3 = Wheel<RecordVariant::Three>;
using VehicleWheelsClassFree = VehicleWheels<RecordVariant::Plain>;
using VehicleWheelsClassFree2 = VehicleWheels<RecordVariant::Two>;
using VehicleWheelsClassFree3 = VehicleWheels<RecordVariant::Three>;
using VehicleSoundsClassFree = VehicleSounds<RecordVariant::Plain>;
using VehicleSoundsClassFree3 = VehicleSounds<RecordVariant::Three>;

/// The default gear curves of each variant (three keys per gear).
std::array<GearCurve, kRecordGears> DefaultGearCurves(RecordVariant variant);

template <RecordVariant V>
std::array<GearCurve, kRecordGears> TorqueAdjustment<V>::DefaultGears() {
  return DefaultGearCurves(V);
}

}  // namespace rl::game
