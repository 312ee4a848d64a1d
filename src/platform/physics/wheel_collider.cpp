/*
 * Registers the wheel with the physics world and turns what the last step left in its fields into
 * rpm, pose and contact. VehicleModel fills those fields during the step. Sub-step settings are
 * stored on the body, since its wheels are stepped together.
 */
#include "platform/physics/wheel_collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/game_object.h"

#include <algorithm>

namespace rl {

WheelCollider::WheelCollider(const WheelColliderDef& def) : WheelColliderDef(def) {}

WheelCollider::~WheelCollider() {
  // DetachAll clears `registered_`, so a wheel that outlives its world is not removed again.
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull(); w && registered_) w->impl().RemoveWheel(*this);
}

void WheelCollider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->impl().AddWheel(*this);
}

void WheelCollider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->impl().RemoveWheel(*this);
  // Without a step to refresh it, the last contact would go on being reported.
  grounded_ = false;
}

float WheelCollider::rpm() const {
  return omega_ * 60.0f / (2.0f * Mathf::PI);
}

void WheelCollider::GetWorldPose(Vector3& pos, Quaternion& quat) const {
  const Transform& t = transform();
  const float extension = extension_ < 0.0f ? suspensionDistance : extension_;
  const Quaternion rotation = t.rotation();  // walked up the parents once, not twice
  pos = t.TransformPoint(center) - (rotation * Vector3(0, 1, 0)) * extension;
  quat = rotation * AngleAxis(spinAngleDeg_, Vectors::right);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold) {
  Rigidbody* rb = attachedRigidbody();
  if (!rb) return;
  rb->substepSpeedThreshold_ = speedThreshold;
  // At least one sub-step; the last call from any of the body's wheels wins.
  rb->substepsBelow_ = std::max(1, stepsBelowThreshold);
  rb->substepsAbove_ = std::max(1, stepsAboveThreshold);
}

Rigidbody* WheelCollider::attachedRigidbody() const {
  // A disabled Rigidbody is passed over and the search goes on upwards.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

}  // namespace rl
