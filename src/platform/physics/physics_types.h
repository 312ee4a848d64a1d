// Plain physics types: force modes, body options, ray and contact results, wheel settings.
#pragma once

#include "platform/scene/math.h"

#include <cmath>
#include <vector>

namespace rl {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// How AddForce reads its vector. Every mode is applied to the body at once.
enum class ForceMode {
  Force,           ///< newtons, applied over one fixed step: mass matters
  Acceleration,    ///< m/s², over one fixed step, whatever the mass
  Impulse,         ///< N·s: mass matters
  VelocityChange,  ///< m/s, whatever the mass
};

enum class CollisionDetectionMode {
  Discrete,
  /// Both continuous modes sweep a sphere inside the body's shape; they differ only in name.
  ContinuousDynamic,
  ContinuousSpeculative,
};

enum class RigidbodyInterpolation {
  None,
  /// The transform shows the pose blended between the last two physics steps.
  Interpolate,
};

/// Whether a ray cast reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

namespace LayerMask {
/// Every layer.
inline constexpr int AllLayers = ~0;
/// Layer 2 is the "ignore ray casts" layer.
inline constexpr int IgnoreRaycastLayer = 1 << 2;
inline constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
}  // namespace LayerMask

/// Where a ray met a collider.
struct RaycastHit {
  Vector3 point{0.0f};    ///< m, world
  Vector3 normal{0.0f};   ///< unit, world, the surface's outward normal
  float distance = 0.0f;  ///< m from the ray's origin
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

/// One point of contact between two colliders, as seen from the object receiving the callback.
struct ContactPoint {
  Vector3 point{0.0f};      ///< m, world
  Vector3 normal{0.0f};     ///< unit, world, pointing from the other collider towards this one
  float separation = 0.0f;  ///< m, negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// A contact that began this step, from one side's point of view (OnCollisionEnter).
struct Collision {
  Collider* collider = nullptr;      ///< the other collider
  Rigidbody* rigidbody = nullptr;    ///< the other collider's body, if any
  GameObject* gameObject = nullptr;  ///< the other collider's object
  Transform* transform = nullptr;
  /// m/s: the other body's velocity minus this one's, both as they were before the step.
  Vector3 relativeVelocity{0.0f};
  /// N·s: total impulse the solver applied at the contact points this step.
  Vector3 impulse{0.0f};
  std::vector<ContactPoint> contacts;
};

/// A suspension spring. Load = sprung weight + spring × (compression − target) × travel − damper ×
/// extension speed, so a car at rest sits at the target whatever the spring.
struct JointSpring {
  float spring = 35000.0f;      ///< N/m
  float damper = 4500.0f;       ///< N·s/m
  float targetPosition = 0.5f;  ///< 0 fully extended .. 1 fully compressed, where the car rests
};

/// Tyre grip against slip: rises from 0 to the extremum (with zero slope there), eases to the
/// asymptote, and stays flat beyond. Values are friction coefficients: force = value × load.
struct WheelFrictionCurve {
  float extremumSlip = 0.15f;    ///< slip ratio (forward) or slip angle in radians (sideways)
  float extremumValue = 1.0f;    ///< coefficient at the extremum
  float asymptoteSlip = 0.6f;    ///< slip at which the curve flattens
  float asymptoteValue = 0.75f;  ///< coefficient beyond the asymptote slip
  float stiffness = 1.0f;        ///< multiplies the whole curve (1 = as drawn)

  /// Coefficient at |slip|, before stiffness. Inline: the wheel sub-steps ask twice per wheel.
  float Evaluate(float slip) const {
    const float x = std::fabs(slip);
    if (extremumSlip <= 0.0f) return asymptoteValue;
    if (x <= extremumSlip) {
      // Rises with a finite slope at 0 and levels off at the extremum.
      const float u = x / extremumSlip;
      return extremumValue * u * (2.0f - u);
    }
    if (x >= asymptoteSlip) return asymptoteValue;
    const float u = (x - extremumSlip) / (asymptoteSlip - extremumSlip);
    return extremumValue + (asymptoteValue - extremumValue) * u * u * (3.0f - 2.0f * u);
  }
};

/// The ground contact of a wheel in the last physics step.
struct WheelHit {
  Vector3 point{0.0f};        ///< m, world, where the wheel's ray met the ground
  Vector3 normal{0.0f};       ///< unit, world, ground normal
  Vector3 forwardDir{0.0f};   ///< unit, world, the wheel's rolling direction on the ground
  Vector3 sidewaysDir{0.0f};  ///< unit, world
  float force = 0.0f;         ///< N, suspension load
  float forwardSlip = 0.0f;   ///< slip ratio (ω·r − v) / |v|, positive when driving
  float sidewaysSlip = 0.0f;  ///< slip angle, radians
  Collider* collider = nullptr;
};

}  // namespace rl
