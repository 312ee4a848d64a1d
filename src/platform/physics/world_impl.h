// The physics world's internals: the Bullet world, the registered components and the step.
//
// [SECTION] registration  [SECTION] sync (components -> Bullet)  [SECTION] step  [SECTION] poses
#pragma once

#include "platform/physics/contact_events.h"
#include "platform/physics/physics_internal.h"

#include <memory>
#include <vector>

namespace rl {
class PhysicsWorld;
}  // namespace rl

namespace rl::physics_detail {

/// Decides which pairs of objects Bullet looks at: never parts of one body, never two objects
/// that cannot move, and triggers only against something that moves.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct WorldImpl {
  WorldImpl();
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  // [SECTION] registration (idempotent; components call these from OnEnable / OnDisable)
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddWheel(WheelCollider& w);
  void RemoveWheel(WheelCollider& w);
  /// Takes in the enabled physics components of the running engine's objects.
  void AdoptExisting();
  /// Releases every component's Bullet state (the world goes away before them).
  void DetachAll();

  // [SECTION] sync: settings, shapes and poses moved by code reach Bullet
  void Sync();
  void SyncStructure();
  void SyncBody(Rigidbody& rb);

  // [SECTION] step
  void Step(float dt);
  /// Pre-tick work of one Bullet step: wheels, gravity, drag and the angular clamp, in that order.
  void PreTick(float dt);

  // [SECTION] poses
  void WriteInterpolated(float fraction);

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  PairFilter filter;
  ContactTracker contacts;

  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> colliders;
  std::vector<WheelCollider*> wheels;
  bool structureDirty = true;
  float lastDt = 0.02f;
  // SyncBody's lists, kept for their memory.
  std::vector<Collider*> scratchSolid;
  std::vector<ShapeDesc> scratchDescs;
  std::vector<Pose> scratchPoses;

 private:
  void SyncColliderOwner(Collider& c);
  void SyncStaticOrTrigger(Collider& c);
  /// True when nothing SyncBody reads has changed since it last ran for `rb`.
  bool SyncedAsBefore(const Rigidbody& rb) const;
  void RecordSynced(Rigidbody& rb);
  void ApplyBodySettings(BodyState& s);
  void AddToWorld(BodyState& s);
  void RemoveFromWorld(BodyState& s);
  void WritePose(BodyState& s, const Pose& pose);
};

}  // namespace rl::physics_detail
