#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/ray_filter.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/game_object.h"

#include <cmath>

namespace rl {

namespace physics_detail {

bool FilteredRay::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
  if (!tag) return false;
  if (ignoreBody_ && tag->body == ignoreBody_) return false;
  if (tag->kind == ObjectTag::Kind::Trigger) return hitTriggers_;
  return !(tag->kind == ObjectTag::Kind::Body && tag->body->hollow);
}

btScalar FilteredRay::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  Collider* c = ResolveCollider(result.m_collisionObject, child);
  if (!c || !((static_cast<unsigned>(layerMask_) >> (c->gameObject().layer & 31)) & 1u)) return m_closestHitFraction;
  // A ray that starts inside a shape does not hit it.
  if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;
  hitCollider = c;
  return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace physics_detail

// Bullet needs a finite ray; this is far beyond any track.
static constexpr float kLongestRay = 1.0e5f;  // m

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers, const Rigidbody* ignoreBody) {
  PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
  const float length = glm::length(direction);
  if (!world || !(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
  const Vector3 dir = direction / length;
  const float distance = std::min(maxDistance, kLongestRay);
  physics_detail::WorldImpl& impl = world->impl();
  SyncTransforms();
  const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  const btVector3 from = physics_detail::ToBt(origin);
  const btVector3 to = physics_detail::ToBt(origin + dir * distance);
  physics_detail::FilteredRay ray(from, to, layerMask, hitTriggers,
                                  ignoreBody ? physics_detail::StateOf(*ignoreBody) : nullptr);
  impl.world->rayTest(from, to, ray);
  if (!ray.hasHit() || !ray.hitCollider) return std::nullopt;
  RaycastHit hit;
  hit.point = physics_detail::FromBt(ray.m_hitPointWorld);
  hit.normal = Normalized(physics_detail::FromBt(ray.m_hitNormalWorld));
  hit.distance = ray.m_closestHitFraction * distance;
  hit.collider = ray.hitCollider;
  return hit;
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) {
    world->impl().Sync();
    world->impl().world->updateAabbs();
  }
}

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const {
  return collider ? &collider->transform() : nullptr;
}

}  // namespace rl
