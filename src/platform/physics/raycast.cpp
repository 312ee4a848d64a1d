/*
 * Answers ray queries through a Bullet callback that filters what a ray may hit and keeps the
 * nearest accepted collider. Physics::Raycast syncs the world, lets Bullet walk the broadphase and
 * converts the result; CastRay runs the same filter over a list gathered beforehand. Both paths go
 * through needsCollision, which also casts boxes itself, so box hits and Bullet's own hits compete
 * through the shared m_closestHitFraction.
 */
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/ray_filter.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace physics_detail {

// More than a test: a box is cast here and then refused, so that Bullet does not cast it a second
// time. Layers are not checked yet, because one body can hold several colliders and the one struck
// is known only after the hit.
bool FilteredRay::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
  if (!tag) return false;
  if (ignoreBody_ && tag->body == ignoreBody_) return false;
  if (tag->kind == ObjectTag::Kind::Trigger && !hitTriggers_) return false;
  if (tag->kind == ObjectTag::Kind::Body && tag->body->hollow) return false;
  if (object->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    // Bullet declares this hook const, yet a box hit has to be recorded in the callback.
    const_cast<FilteredRay*>(this)->CastBox(*object);
    return false;
  }
  return true;
}

bool FilteredRay::Accepts(const Collider* c) const {
  // The shift is done unsigned so that a mask with the top bit set brings in zeros. With the
  // default mask ~4, a collider on layer 2 gives bit 0 and is refused.
  return c && ((static_cast<unsigned>(layerMask_) >> (c->gameObject().layer & 31)) & 1u);
}

btScalar FilteredRay::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  // For a compound this index names the child shape; -1 stands for an object without parts.
  const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  Collider* c = ResolveCollider(result.m_collisionObject, child);
  // A ray that starts inside a shape does not hit it.
  if (!Accepts(c) || result.m_hitFraction <= 0.0f) return m_closestHitFraction;
  hitCollider = c;
  return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

void FilteredRay::CastBox(const btCollisionObject& object) {
  const auto& box = static_cast<const btBoxShape&>(*object.getCollisionShape());
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btTransform& t = object.getWorldTransform();
  const btVector3 from = t.invXform(m_rayFromWorld);
  const btVector3 delta = t.invXform(m_rayToWorld) - from;
  // Slabs: the ray enters the box at the latest entry over the three axes.
  float enter = -1e30f, exit = 1e30f;
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int a = 0; a < 3; ++a) {
    // Parallel to this pair of faces: the ray either misses altogether or the axis sets no limit,
    // and the division below is avoided.
    if (std::fabs(delta[a]) < 1e-12f) {
      if (from[a] < -half[a] || from[a] > half[a]) return;
      continue;
    }
    float t0 = (-half[a] - from[a]) / delta[a];
    float t1 = (half[a] - from[a]) / delta[a];
    float sign = -1.0f;  // entering through the -a face
    // Travelling in the negative direction meets the positive face first, so the entry normal
    // flips with the swap.
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    if (t0 > enter) {
      enter = t0;
      enterAxis = a;
      enterSign = sign;
    }
    exit = std::min(exit, t1);
  }
  // Drops misses, rays starting inside or on the box (enter is zero or negative), boxes beyond the
  // ray's end, and hits no nearer than the best so far.
  if (enterAxis < 0 || enter > exit || enter <= 0.0f || enter > 1.0f || enter >= m_closestHitFraction) return;
  Collider* c = ResolveCollider(&object, -1);
  if (!Accepts(c)) return;
  btVector3 localNormal(0, 0, 0);
  localNormal[enterAxis] = enterSign;
  m_closestHitFraction = enter;
  // hasHit() looks at this member, so a box hit must set it as Bullet's own callback would.
  m_collisionObject = &object;
  m_hitNormalWorld = t.getBasis() * localNormal;
  m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, enter);
  hitCollider = c;
}

void GatherRayCandidates(btCollisionWorld& world, const btVector3& low, const btVector3& high,
                         std::vector<const btBroadphaseProxy*>& out) {
  struct Gather final : btBroadphaseAabbCallback {
    std::vector<const btBroadphaseProxy*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      out->push_back(proxy);
      return true;
    }
  } gather;
  out.clear();
  gather.out = &out;
  world.getBroadphase()->aabbTest(low, high, gather);
}

void CastRay(FilteredRay& ray, const std::vector<const btBroadphaseProxy*>& candidates) {
  btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
  from.setOrigin(ray.m_rayFromWorld);
  to.setOrigin(ray.m_rayToWorld);
  for (const btBroadphaseProxy* proxy : candidates) {
    if (ray.m_closestHitFraction == 0.0f) return;  // where Bullet's own walk stops too
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // The object's handle is the same proxy without const. Boxes are finished inside
    // needsCollision; other shapes go on to Bullet's test.
    if (ray.needsCollision(object->getBroadphaseHandle()))
      btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(), object->getWorldTransform(), ray);
  }
}

}  // namespace physics_detail

// Bullet needs a finite ray; this is far beyond any track.
static constexpr float kLongestRay = 1.0e5f;  // m

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers, const Rigidbody* ignoreBody) {
  PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is turned away along with zero and negative values.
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
  // The fraction is of the clamped ray, so it is scaled by that length: 0.25 of a 40 m ray is 10
  // m.
  hit.distance = ray.m_closestHitFraction * distance;
  hit.collider = ray.hitCollider;
  return hit;
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) {
    world->impl().Sync();
    // Must follow the sync: the ray walk picks candidates by their bounds, which would otherwise
    // still be at the old poses.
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
