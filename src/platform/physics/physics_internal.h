// Physics internals shared by the components and the world: Bullet objects and their bookkeeping.
// Bullet appears only in this folder; nothing outside includes this header.
#pragma once

#include "platform/physics/physics_types.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace rl {
class WheelCollider;
}  // namespace rl

namespace rl::physics_detail {

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return Quaternion(q.w(), q.x(), q.y(), q.z());
}

/// A world pose without scale.
struct Pose {
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BodyState;

/// One wheel's figures that hold over a step's tyre sub-steps, and its spin and slips during them.
struct SubstepWheel {
  WheelCollider* wheel = nullptr;
  bool loaded = false;  // on the ground with a positive load
  float r = 0.0f;       // m
  float inertia = 0.0f;
  float brakeStep = 0.0f;  // rad/s a sub-step of brake removes
  float driveStep = 0.0f;  // rad/s a sub-step of motor torque adds
  float spinInvMass = 0.0f;
  float sprung = 0.0f;
  float linearInvMass = 0.0f;
  float dampingDivisor = 1.0f;
  btVector3 arm{0, 0, 0};  // from the centre of mass to where the tyre's forces act
  float omega = 0.0f;
  float kappa = 0.0f;
  float alpha = 0.0f;
};

/// What a Bullet collision object stands for (its user pointer).
struct ObjectTag {
  enum class Kind { Body, Static, Trigger };
  Kind kind = Kind::Static;
  BodyState* body = nullptr;     // the simulated body it moves with (Body, attached triggers)
  Collider* collider = nullptr;  // Static and Trigger objects; a body's colliders are in BodyState
};

/// The collider classes, each with its own shape.
enum class ColliderKind { Box, Mesh, Plane, Other };

/// A collider's shape in its own object's axes, in metres (scale applied).
struct ShapeDesc {
  enum class Type { Box, Hull, Plane };
  Type type = Type::Box;
  Vector3 halfExtents{0.5f};
  Vector3 center{0.0f};
  std::vector<Vector3> points;  // hull vertices
  friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

/// Bullet shapes owned together (a compound keeps pointers to its children).
struct ShapeSet {
  std::unique_ptr<btCollisionShape> root;
  std::vector<std::unique_ptr<btCollisionShape>> children;
};

/// What a body's last sync read. While all of it is as it was, the sync has nothing to do.
struct SyncedInputs {
  struct Part {
    uint64_t stamp = 0;  // the transform's world stamp
    bool trigger = false;
    Vector3 center{0.0f};  // wheels: WheelCollider::center
  };
  bool valid = false;
  uint64_t bodyStamp = 0;
  float mass = 0.0f;
  bool kinematic = false;
  CollisionDetectionMode mode = CollisionDetectionMode::Discrete;
  Vector3 centerOfMass{0.0f};
  std::vector<Part> colliders;  // BodyState::attached, in order
  std::vector<Part> wheels;     // BodyState::wheels, in order
};

struct BodyState {
  Rigidbody* owner = nullptr;
  btDiscreteDynamicsWorld* world = nullptr;
  ShapeSet shapes;
  std::unique_ptr<btRigidBody> body;
  ObjectTag tag;
  bool inWorld = false;

  /// Every collider that moves with this body (triggers included), as the structure sync found them.
  std::vector<Collider*> attached;
  /// Solid colliders in the order of the shape's children; empty for a body without shape.
  std::vector<Collider*> colliders;
  /// What the shape was built from: each collider's description and pose in the body's frame.
  std::vector<ShapeDesc> builtDescs;
  std::vector<Pose> builtPoses;
  bool shapeDirty = true;
  bool hollow = true;  // no solid collider: the body moves but touches nothing

  // Settings as last applied to Bullet.
  float appliedMass = -1.0f;
  bool appliedKinematic = false;
  Vector3 appliedCenterOfMass{0.0f};
  CollisionDetectionMode appliedMode = CollisionDetectionMode::Discrete;
  bool settingsApplied = false;

  Pose previous;  // object pose after the step before the last
  Pose current;   // object pose after the last step
  Pose written;   // what the transform was last given (to notice moves by code)
  Vector3 velocityBeforeStep{0.0f};

  std::vector<WheelCollider*> wheels;
  SyncedInputs synced;
  // VehicleModel::Step's working lists, kept for their memory.
  std::vector<SubstepWheel> substepWheels;
  std::vector<std::array<btVector3, 2>> wheelRays;  // each wheel's ray, from and to
  std::vector<const btBroadphaseProxy*> rayCandidates;

  ~BodyState();
  /// The object's pose from the Bullet body (whose origin is the centre of mass).
  Pose ObjectPose() const;
  btTransform BodyTransformFor(const Pose& objectPose) const;
};

struct ColliderState {
  Collider* owner = nullptr;
  ColliderKind kind = ColliderKind::Other;
  btDiscreteDynamicsWorld* world = nullptr;
  BodyState* body = nullptr;  // attached to this body, or null for a static collider
  // Static solid colliders and every trigger are objects of their own.
  ShapeSet shapes;
  std::unique_ptr<btCollisionObject> object;
  ObjectTag tag;
  bool inWorld = false;
  bool builtAsTrigger = false;
  bool warnedPlane = false;
  ShapeDesc builtDesc;
  Pose localPose;  // attached: the collider object's pose in the body object's frame
  Pose worldPose;  // pose given to the Bullet object
  uint64_t placedStamp = 0;  // the transform's world stamp when worldPose was last checked

  ~ColliderState();
  void RemoveObject();
};

/// The collider a Bullet object and shape part stand for, or null.
Collider* ResolveCollider(const btCollisionObject* object, int childIndex);

}  // namespace rl::physics_detail
