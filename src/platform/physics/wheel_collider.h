// WheelCollider: a ray-cast suspension with a slip-based tyre, driving the body it belongs to.
//
// Each physics step the wheel casts a ray down its object's local −Y from its centre (`center`,
// the hub at full compression) over suspensionDistance + radius, pushes the body up with a spring
// and damper, and applies tyre forces from the slip between the wheel's spin and the ground. The
// spin is integrated from motorTorque, brakeTorque and the tyre's reaction, so `rpm` can run
// ahead of the ground speed when the torque exceeds the grip.
#pragma once

#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

namespace rl {

namespace physics_detail {
struct VehicleModel;
struct WorldImpl;
}  // namespace physics_detail

/// Wheel settings. The defaults suit a 1,200–1,500 kg road car stepped at 50 Hz.
struct WheelColliderDef {
  float radius = 0.33f;  ///< m
  float mass = 20.0f;    ///< kg of wheel and tyre: spin inertia ½·mass·radius²
  /// m of travel from full compression (the hub at `center`) down to full extension.
  float suspensionDistance = 0.2f;
  /// Spring and damper of the suspension; the car rests at targetPosition of the travel.
  JointSpring suspensionSpring{.spring = 35000.0f, .damper = 4500.0f, .targetPosition = 0.5f};
  /// m above the tyre's contact point where its forces act (0 would be the ground, which jitters;
  /// lower values pitch the car more under drive and braking).
  float forceAppPointDistance = 0.1f;
  /// N·m·s/rad: spin damping of the wheel (bearings, drivetrain drag).
  float wheelDampingRate = 0.25f;
  /// Grip along the rolling direction, against slip ratio (ω·r − v) / |v|.
  WheelFrictionCurve forwardFriction{
      .extremumSlip = 0.2f, .extremumValue = 1.0f, .asymptoteSlip = 0.6f, .asymptoteValue = 0.75f, .stiffness = 1.0f};
  /// Grip across the rolling direction, against the slip angle in radians.
  WheelFrictionCurve sidewaysFriction{
      .extremumSlip = 0.2f, .extremumValue = 1.0f, .asymptoteSlip = 0.5f, .asymptoteValue = 0.75f, .stiffness = 1.0f};
  /// m, in the wheel object's local space: the hub at full compression.
  Vector3 center{0.0f};
};

/// Add to a child of the car's Rigidbody object: `AddComponent<WheelCollider>(WheelColliderDef{...})`.
/// The settings inherited from WheelColliderDef may be changed at any time.
class WheelCollider : public Component, public WheelColliderDef {
 public:
  explicit WheelCollider(const WheelColliderDef& def = {});
  ~WheelCollider() override;

  /// N·m about the axle; positive drives the car forward (along the wheel object's +Z).
  float motorTorque = 0.0f;
  /// N·m (≥ 0), opposing the spin; a brake never turns the wheel backwards.
  float brakeTorque = 0.0f;

  /// Revolutions per minute, signed: positive rolling forward.
  float rpm() const;
  /// The ray met the ground in the last physics step.
  bool isGrounded() const { return grounded_; }
  /// kg of the body carried by this wheel at rest (from the wheel positions and centre of mass).
  float sprungMass() const { return sprungMass_; }
  /// World pose of the visible wheel: the hub lowered by the suspension's extension, turned by
  /// the wheel's spin. Follows the body's blended pose when it interpolates.
  void GetWorldPose(Vector3& pos, Quaternion& quat) const;
  /// The ground contact of the last step; false (and `hit` untouched) when airborne.
  bool GetGroundHit(WheelHit& hit) const;

  /// Wheel sub-steps per physics step for the whole body: `stepsBelowThreshold` while the body is
  /// slower than `speedThreshold` (m/s), else `stepsAboveThreshold`. Set on any one wheel.
  void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);

  /// The body this wheel drives (the nearest Rigidbody on its object or above), or null.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct physics_detail::WorldImpl;
  friend struct physics_detail::VehicleModel;
  bool registered_ = false;
  float omega_ = 0.0f;         // rad/s
  float spinAngleDeg_ = 0.0f;  // 0..360
  float extension_ = -1.0f;    // m below the hub's top position; < 0 until stepped (full extension)
  bool grounded_ = false;
  float sprungMass_ = 0.0f;  // kg
  WheelHit hit_;
  // Geometry in the body object's frame (no scale), refreshed each step from the transforms.
  Vector3 hubLocal_{0.0f};
  Vector3 downLocal_{0.0f, -1.0f, 0.0f};
  Vector3 forwardLocal_{0.0f, 0.0f, 1.0f};
  // This step's ground contact, for the sub-steps.
  Vector3 applyPoint_{0.0f};      // m, world
  Vector3 groundVelocity_{0.0f};  // m/s of what the wheel stands on
};

}  // namespace rl
