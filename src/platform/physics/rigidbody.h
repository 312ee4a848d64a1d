// Rigidbody: a simulated body moving its object, with the common engine's conventions.
//
// The body is created when the component is enabled and removed when it is disabled or destroyed.
// Its shape is made of the colliders on its object and below it (down to another Rigidbody).
// The public fields are settings: write them at any time, they apply before the next physics step
// or the next call on this body. Moving the object's transform by code teleports the body; after
// every step the body writes its pose back to the transform (blended, with interpolation on).
#pragma once

#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

#include <memory>

namespace rl {

class WheelCollider;

namespace physics_detail {
struct BodyState;
struct VehicleModel;
struct WorldImpl;
BodyState* StateOf(const Rigidbody& rb);
}  // namespace physics_detail

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // --- Settings ---
  float mass = 1.0f;  ///< kg (> 0)
  /// 1/s. Each step v ← v·max(0, 1 − drag·dt), after gravity: 0.075 at 50 Hz removes 0.15 % a step.
  float drag = 0.0f;
  float angularDrag = 0.05f;  ///< 1/s, the same rule on the angular velocity
  bool useGravity = true;
  /// A kinematic body is moved only by its transform: forces and gravity do not touch it, it stops
  /// where it is when switched on, and falls again when switched off.
  bool isKinematic = false;
  /// m, in the object's local space: the point the body turns about and gravity acts on.
  Vector3 centerOfMass{0.0f};
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
  /// rad/s: |angularVelocity| is clamped to this every step.
  float maxAngularVelocity = 7.0f;
  /// m/s: the fastest the solver pushes this body out of a penetration (no limit by default).
  /// Approximated: push-out never adds to the body's velocity (split impulses), and the world's one
  /// push-out rate is lowered so the strictest body's limit holds for a 5 cm penetration.
  float maxDepenetrationVelocity = 1e32f;

  // --- State ---
  /// m/s, world.
  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  /// rad/s, world (axis × rate).
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);
  /// m: world position of the object's origin, as last simulated (not blended).
  Vector3 position() const;
  Quaternion rotation() const;
  /// m: centerOfMass in world space.
  Vector3 worldCenterOfMass() const;

  // --- Forces (all applied to the body at once, see ForceMode) ---
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// `force` acting at the world point `position` (m): it also turns the body.
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  /// m/s: velocity of the body at the world point `worldPoint`.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  /// True while the body takes part in the simulation (enabled, with a physics world running).
  bool simulated() const { return state_ != nullptr; }
  /// m/s, world: the velocity as it was before the last step (for contact reports).
  Vector3 velocityBeforeStep() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct physics_detail::WorldImpl;
  friend struct physics_detail::VehicleModel;
  friend class WheelCollider;
  friend physics_detail::BodyState* physics_detail::StateOf(const Rigidbody& rb);
  /// Brings the Bullet body up to date with settings, shape and transform before a call uses it.
  physics_detail::BodyState* Prepared() const;
  std::unique_ptr<physics_detail::BodyState> state_;
  // Wheel sub-stepping of this body (WheelCollider::ConfigureVehicleSubsteps).
  float substepSpeedThreshold_ = 5.0f;  // m/s
  int substepsBelow_ = 5;
  int substepsAbove_ = 5;
};

}  // namespace rl
