// Ray queries by our rules: the query's layer mask alone decides, a body can be left out, and
// triggers count only when asked.
#pragma once

#include "platform/physics/physics_internal.h"

namespace rl::physics_detail {

struct FilteredRay final : btCollisionWorld::ClosestRayResultCallback {
  FilteredRay(const btVector3& from, const btVector3& to, int layerMask, bool hitTriggers, const BodyState* ignoreBody)
      : ClosestRayResultCallback(from, to), layerMask_(layerMask), hitTriggers_(hitTriggers), ignoreBody_(ignoreBody) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  Collider* hitCollider = nullptr;

 private:
  int layerMask_;
  bool hitTriggers_;
  const BodyState* ignoreBody_;
};

}  // namespace rl::physics_detail
