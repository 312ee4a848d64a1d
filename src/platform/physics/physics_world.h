// PhysicsWorld: the engine system that steps rigid bodies, wheels, triggers and contacts.
//
// One world serves the running engine: it steps once per fixed step, after every FixedUpdate, then
// sends OnTriggerEnter/OnTriggerExit and OnCollisionEnter to the components of the objects involved.
// Gravity is Physics::gravity. Components find the world through PhysicsWorld::CurrentOrNull().
#pragma once

#include "platform/app/engine.h"

#include <memory>

namespace rl {

namespace physics_detail {
struct WorldImpl;
}  // namespace physics_detail

class PhysicsWorld final : public EngineSystem {
 public:
  /// Joins `engine`'s frame and takes in the physics components that already exist.
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of the running engine, or null when none was installed.
  static PhysicsWorld* CurrentOrNull() { return current_; }

  /// One physics step of `dt` seconds (the engine calls this once per fixed step).
  void FixedStep(float dt) override;
  /// Writes the blended poses of interpolating bodies.
  void FixedStepsDone(float fixedStepFraction) override;

  int bodyCount() const;      ///< simulated rigid bodies
  int colliderCount() const;  ///< enabled colliders (static, attached and triggers)
  int triggerCount() const;   ///< enabled trigger colliders
  int wheelCount() const;     ///< enabled wheels driving a simulated body

  physics_detail::WorldImpl& impl() { return *impl_; }

 private:
  static inline PhysicsWorld* current_ = nullptr;
  Engine& engine_;
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

/// The physics service of a run: a world for `engine`, kept until the next install, UninstallPhysics
/// or exit. Adds the automation state part `physics` (bodies, colliders, triggers, wheels).
PhysicsWorld& InstallPhysics(Engine& engine);
/// Ends the installed world; call it before its engine goes when the process goes on (tests).
void UninstallPhysics();

}  // namespace rl
