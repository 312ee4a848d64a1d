// Ray queries by our rules: the query's layer mask alone decides, a body can be left out, and
// triggers count only when asked.
#pragma once

#include "platform/physics/physics_internal.h"

#include <vector>

namespace rl::physics_detail {

struct FilteredRay final : btCollisionWorld::ClosestRayResultCallback {
  FilteredRay(const btVector3& from, const btVector3& to, int layerMask, bool hitTriggers, const BodyState* ignoreBody)
      : ClosestRayResultCallback(from, to), layerMask_(layerMask), hitTriggers_(hitTriggers), ignoreBody_(ignoreBody) {
    // The default sub-simplex cast misses or misplaces hits on shapes much larger than the ray.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  Collider* hitCollider = nullptr;

 private:
  bool Accepts(const Collider* c) const;
  // Boxes are cast exactly here: Bullet's convex casts lose precision on boxes hundreds of
  // metres long (a road), missing or misplacing short rays such as a wheel's.
  void CastBox(const btCollisionObject& object);

  int layerMask_;
  bool hitTriggers_;
  const BodyState* ignoreBody_;
};

/// The broadphase entries whose bounds meet the box [low, high], in the order btCollisionWorld::rayTest
/// would visit them (both walk the same trees depth first, children in the same order).
void GatherRayCandidates(btCollisionWorld& world, const btVector3& low, const btVector3& high,
                         std::vector<const btBroadphaseProxy*>& out);
/// `ray` cast as btCollisionWorld::rayTest casts it, but against `candidates` alone: gathered
/// around the ray, they hold every entry that test would have reached, in its order.
void CastRay(FilteredRay& ray, const std::vector<const btBroadphaseProxy*>& candidates);

}  // namespace rl::physics_detail
