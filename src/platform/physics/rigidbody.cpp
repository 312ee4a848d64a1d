/*
 * Joins the component to the current world and turns its velocity, pose and force calls into calls
 * on the Bullet body. Enabling and disabling add and remove the body; the simulated state hangs on
 * state_, which is null while nothing simulates it. Most accessors go through Prepared(), so they
 * see settings and transforms changed by code since the last step. Without a state, reads fall
 * back to zero or the transform, and writes do nothing.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace rl {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace physics_detail {
BodyState* StateOf(const Rigidbody& rb) {
  return rb.state_.get();
}
}  // namespace physics_detail

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull(); w && state_) w->impl().RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->impl().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->impl().RemoveBody(*this);
}

// The returned pointer is for immediate use. A state must not outlast the current world, which is
// dereferenced here unchecked.
physics_detail::BodyState* Rigidbody::Prepared() const {
  if (!state_) return nullptr;
  physics_detail::WorldImpl& impl = PhysicsWorld::CurrentOrNull()->impl();
  impl.SyncStructure();
  // Checked again because the structure sync may change which bodies have a state.
  if (!state_) return nullptr;
  impl.SyncBody(const_cast<Rigidbody&>(*this));
  return state_.get();
}

Vector3 Rigidbody::velocity() const {
  auto* s = Prepared();
  return s ? FromBt(s->body->getLinearVelocity()) : Vector3(0.0f);
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (auto* s = Prepared(); s && !isKinematic) s->body->setLinearVelocity(ToBt(v));
}

Vector3 Rigidbody::angularVelocity() const {
  auto* s = Prepared();
  return s ? FromBt(s->body->getAngularVelocity()) : Vector3(0.0f);
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (auto* s = Prepared(); s && !isKinematic) s->body->setAngularVelocity(ToBt(w));
}

// Reads the stored value without syncing, since it describes the past step.
Vector3 Rigidbody::velocityBeforeStep() const {
  return state_ ? state_->velocityBeforeStep : Vector3(0.0f);
}

Vector3 Rigidbody::position() const {
  auto* s = Prepared();
  return s ? s->ObjectPose().position : transform().position();
}

Quaternion Rigidbody::rotation() const {
  auto* s = Prepared();
  return s ? s->ObjectPose().rotation : transform().rotation();
}

Vector3 Rigidbody::worldCenterOfMass() const {
  auto* s = Prepared();
  return s ? FromBt(s->body->getCenterOfMassPosition())
           : transform().position() + transform().rotation() * centerOfMass;
}

namespace {

// The impulse (N·s) a force mode stands for over one fixed step.
Vector3 ImpulseFor(Vector3 v, ForceMode mode, float mass) {
  // Forces are spread over one fixed step. For example, an acceleration of 10 m/s² on 2 kg with a
  // step of 0.02 s gives 0.4 N·s, which changes the speed by 0.2 m/s.
  const float dt = Time::fixedDeltaTime;
  switch (mode) {
    case ForceMode::Force:
      return v * dt;
    case ForceMode::Acceleration:
      return v * mass * dt;
    case ForceMode::Impulse:
      return v;
    case ForceMode::VelocityChange:
      return v * mass;
  }
  return v;
}

}  // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  auto* s = Prepared();
  if (!s || isKinematic) return;
  // Added directly, so the result does not depend on the mass at all.
  if (mode == ForceMode::VelocityChange) {
    s->body->setLinearVelocity(s->body->getLinearVelocity() + ToBt(force));
  } else {
    // The floor keeps a zero or negative mass from cancelling or reversing an acceleration.
    s->body->applyCentralImpulse(ToBt(ImpulseFor(force, mode, std::max(mass, 1e-7f))));
  }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  auto* s = Prepared();
  if (!s || isKinematic) return;
  // Bullet wants the offset from the centre of mass in world axes, not the point itself. An offset
  // across the force adds spin as well as speed.
  s->body->applyImpulse(ToBt(ImpulseFor(force, mode, std::max(mass, 1e-7f))),
                        ToBt(position) - s->body->getCenterOfMassPosition());
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  auto* s = Prepared();
  if (!s) return Vector3(0.0f);
  // Linear velocity plus spin × offset: spinning at 2 rad/s about +y, a point 1 m along +x gains 2
  // m/s along -z.
  return FromBt(s->body->getVelocityInLocalPoint(ToBt(worldPoint) - s->body->getCenterOfMassPosition()));
}

}  // namespace rl
