/*
 * Ties the simulation held by WorldImpl to the engine: the step and interpolation calls are passed
 * straight on, and the counts are read from its lists. A world publishes itself as current while
 * it lives. The installed one sits in a function-local static, so it lasts until replaced,
 * uninstalled or the process exits.
 */
#include "platform/physics/physics_world.h"

#include "platform/app/automation.h"
#include "platform/physics/physics.h"
#include "platform/physics/world_impl.h"

#include <nlohmann/json.hpp>

namespace rl {

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<physics_detail::WorldImpl>()) {
  Physics::gravity = Vector3(0.0f, -9.81f, 0.0f);
  current_ = this;
  engine_.AddSystem(this);
  impl_->AdoptExisting();
}

PhysicsWorld::~PhysicsWorld() {
  // A test's world may outlive its engine.
  if (Engine::CurrentOrNull() == &engine_) engine_.RemoveSystem(this);
  impl_->DetachAll();
  if (current_ == this) current_ = nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
  impl_->Step(dt);
}

void PhysicsWorld::FixedStepsDone(float fixedStepFraction) {
  impl_->WriteInterpolated(fixedStepFraction);
}

int PhysicsWorld::bodyCount() const {
  return static_cast<int>(impl_->bodies.size());
}
int PhysicsWorld::colliderCount() const {
  return static_cast<int>(impl_->colliders.size());
}
int PhysicsWorld::triggerCount() const {
  int n = 0;
  for (const Collider* c : impl_->colliders) n += c->isTrigger ? 1 : 0;
  return n;
}
int PhysicsWorld::wheelCount() const {
  // Wheel lists live in the bodies' states, so the structure is synced before they are read.
  impl_->SyncStructure();
  int n = 0;
  for (const Rigidbody* rb : impl_->bodies) n += static_cast<int>(physics_detail::StateOf(*rb)->wheels.size());
  return n;
}

namespace {
std::unique_ptr<PhysicsWorld>& Installed() {
  static std::unique_ptr<PhysicsWorld> installed;
  return installed;
}
}  // namespace

void UninstallPhysics() {
  Installed().reset();
}

PhysicsWorld& InstallPhysics(Engine& engine) {
  std::unique_ptr<PhysicsWorld>& installed = Installed();
  // The old world must go first: assigning over it would run its DetachAll after the new world had
  // adopted the same components.
  installed.reset();
  installed = std::make_unique<PhysicsWorld>(engine);
  // Captures nothing and looks the world up on each call, so it yields an empty object once the
  // world is uninstalled.
  engine.automation().AddState("physics", [] {
    nlohmann::json j = nlohmann::json::object();
    if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) {
      j["bodies"] = w->bodyCount();
      j["colliders"] = w->colliderCount();
      j["triggers"] = w->triggerCount();
      j["wheels"] = w->wheelCount();
    }
    return j;
  });
  return *installed;
}

}  // namespace rl
