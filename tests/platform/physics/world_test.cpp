// The physics service: installed after the scene exists, its automation state, and going away
// before the objects it simulated.
#include "physics_scene.h"
#include "platform/app/automation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace rl::testing {
namespace {

// Each test builds bodies with the scene helpers, steps the engine with Frames and reads the
// outcome back from transforms, ray queries or the automation state. What varies is the life of
// the world against that of the objects: it arrives after them, is counted while it runs, or is
// destroyed before them. A body's simulated() tells whether a world holds it at that moment.
class PhysicsServiceTest : public EngineTest {};

TEST_F(PhysicsServiceTest, AWorldInstalledLaterTakesInTheBodiesThatExist) {
  Rigidbody* rb = DynamicBox("Box", Vector3(0.0f, 10.0f, 0.0f));
  GameObject* idle = GameObject::Create("Idle");
  // Disabled before any world exists, so the later collider count of 1 tells taking in enabled
  // colliders from taking in all of them.
  idle->AddComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(rb->simulated());
  Frames(10, kStep);
  EXPECT_EQ(rb->transform().position().y, 10.0f);  // nothing moves without a world
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 20.0f, 0.0f), Vectors::down));

  PhysicsWorld& physics = Install<PhysicsWorld>();
  EXPECT_TRUE(rb->simulated());
  EXPECT_EQ(physics.bodyCount(), 1);
  EXPECT_EQ(physics.colliderCount(), 1);  // the disabled collider stays out
  Frames(10, kStep);
  EXPECT_LT(rb->transform().position().y, 10.0f);
}

TEST_F(PhysicsServiceTest, TheAutomationStateCountsWhatIsSimulated) {
  InstallPhysics(engine());
  Road();
  TestCar::Build(Vector3(0.0f, 1.0f, 0.0f));
  GameObject* line = StaticBox("Line", Vector3(0.0f, 1.0f, 50.0f), Vector3(10.0f, 2.0f, 1.0f));
  line->GetComponent<BoxCollider>()->isTrigger = true;
  Frames(1, kStep);
  const nlohmann::json state = engine().automation().Lookup("physics");
  EXPECT_EQ(state["bodies"], 1);
  EXPECT_EQ(state["colliders"], 3);
  EXPECT_EQ(state["triggers"], 1);
  EXPECT_EQ(state["wheels"], 4);
  UninstallPhysics();
  EXPECT_EQ(PhysicsWorld::CurrentOrNull(), nullptr);
  // A json null compares equal to nullptr, so this holds once the path no longer yields a value.
  EXPECT_EQ(engine().automation().Lookup("physics.bodies"), nullptr);
}

TEST_F(PhysicsServiceTest, TheWorldMayGoBeforeTheObjectsItSimulated) {
  // Owned by a local pointer so the test itself picks the moment the world dies.
  auto physics = std::make_unique<PhysicsWorld>(engine());
  Rigidbody* rb = DynamicBox("Box", Vector3(0.0f, 10.0f, 0.0f));
  TestCar car = TestCar::Build(Vector3(5.0f, 1.0f, 0.0f));
  Frames(5, kStep);
  physics.reset();
  EXPECT_FALSE(rb->simulated());
  EXPECT_FALSE(car.rb->simulated());
  // Read after the world is gone; from here nothing should write the height, so an exact float
  // comparison is right.
  const float y = rb->transform().position().y;
  Frames(5, kStep);  // the frame goes on without physics
  EXPECT_EQ(rb->transform().position().y, y);
  EXPECT_EQ(rb->velocity(), Vector3(0.0f));
  Object::Destroy(&car.rb->gameObject());
  Frames(1, kStep);
}

}  // namespace
}  // namespace rl::testing
