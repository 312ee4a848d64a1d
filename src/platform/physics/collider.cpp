/*
 * Ties a collider's life to the current physics world: enabling adds it, disabling or destroying
 * removes it. With no current world, these steps do nothing.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/game_object.h"

namespace rl {

namespace physics_detail {
ColliderState* StateOf(const Collider& c) {
  return c.state_.get();
}
}  // namespace physics_detail

Collider::Collider() = default;

// Without state_ there is nothing to remove, so the world is left alone.
Collider::~Collider() {
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull(); w && state_) w->impl().RemoveCollider(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->impl().AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->impl().RemoveCollider(*this);
}

// Starts at the collider's own object and passes over disabled bodies, so an enabled one further
// up can be found.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

}  // namespace rl
