// Rigid bodies: gravity, drag, the force modes, kinematic switching, the spin clamp, moves by code
// and blended poses.
#include "physics_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace rl::testing {
namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, ADroppedBodyFallsAboutFourPointNineMetresInOneSecond) {
  Rigidbody* rb = DynamicBox("Box", Vector3(0.0f, 100.0f, 0.0f));
  Steps(50);
  const float fallen = 100.0f - rb->transform().position().y;
  // ½gt² is 4.905 m; stepping velocity first (as the common engine does) gives 5.003 m.
  EXPECT_NEAR(fallen, 4.905f, 0.15f);
  EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
}

TEST_F(BodyTest, WithoutGravityNothingFallsAndDragTakesTheSameShareEachStep) {
  Rigidbody* rb = DynamicBox("Box", Vector3(0.0f));
  rb->useGravity = false;
  rb->drag = 0.075f;
  rb->SetVelocity(Vector3(0.0f, 0.0f, 40.0f));
  float expected = 40.0f;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    expected *= 1.0f - 0.075f * 0.02f;
    ASSERT_NEAR(rb->velocity().z, expected, 1e-3f) << "step " << i;
  }
  EXPECT_FLOAT_EQ(rb->velocity().y, 0.0f);
}

TEST_F(BodyTest, ForceModesAndMass) {
  struct Case {
    const char* name;
    ForceMode mode;
    float value;      // applied along +x
    float massLight;  // kg
    float massHeavy;  // kg
    float dvLight;    // m/s expected, light body
    float dvHeavy;    // m/s expected, heavy body
  };
  const Case cases[] = {
      {"force over one step", ForceMode::Force, 100.0f, 1.0f, 10.0f, 2.0f, 0.2f},
      {"acceleration ignores mass", ForceMode::Acceleration, 100.0f, 1.0f, 10.0f, 2.0f, 2.0f},
      {"impulse divides by mass", ForceMode::Impulse, 10.0f, 1.0f, 10.0f, 10.0f, 1.0f},
      {"velocity change ignores mass", ForceMode::VelocityChange, 3.0f, 1.0f, 10.0f, 3.0f, 3.0f},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    Rigidbody* light = DynamicBox("Light", Vector3(x, 0.0f, 0.0f), c.massLight);
    Rigidbody* heavy = DynamicBox("Heavy", Vector3(x, 0.0f, 5.0f), c.massHeavy);
    x += 10.0f;
    light->useGravity = heavy->useGravity = false;
    light->AddForce(Vector3(c.value, 0.0f, 0.0f), c.mode);
    heavy->AddForce(Vector3(c.value, 0.0f, 0.0f), c.mode);
    EXPECT_NEAR(light->velocity().x, c.dvLight, 1e-4f) << c.name;
    EXPECT_NEAR(heavy->velocity().x, c.dvHeavy, 1e-4f) << c.name;
  }
}

TEST_F(BodyTest, AnImpulseAtAnOffsetPointSpinsTheBodyAndMovesItsCentre) {
  Rigidbody* rb = DynamicBox("Box", Vector3(0.0f));
  rb->useGravity = false;
  rb->maxAngularVelocity = 100.0f;
  // Up at the +x edge turns the box about +z (x towards y).
  rb->AddForceAtPosition(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.5f, 0.0f, 0.0f), ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-4f);
  EXPECT_GT(rb->angularVelocity().z, 1.0f);
  EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-5f);
  // The point that was pushed moves faster than the centre.
  EXPECT_GT(rb->GetPointVelocity(Vector3(0.5f, 0.0f, 0.0f)).y, 1.5f);
  EXPECT_LT(rb->GetPointVelocity(Vector3(-0.5f, 0.0f, 0.0f)).y, 0.5f);
}

TEST_F(BodyTest, KinematicStopsTheBodyWhereItIsAndDynamicLetsItFallAgain) {
  Rigidbody* rb = DynamicBox("Box", Vector3(0.0f, 50.0f, 0.0f));
  Steps(25);
  rb->isKinematic = true;
  Steps(1);
  const float heldAt = rb->transform().position().y;
  Steps(25);
  EXPECT_FLOAT_EQ(rb->transform().position().y, heldAt);
  EXPECT_EQ(rb->velocity(), Vector3(0.0f));
  rb->AddForce(Vector3(0.0f, 1000.0f, 0.0f), ForceMode::Impulse);  // ignored while kinematic
  EXPECT_EQ(rb->velocity(), Vector3(0.0f));

  rb->isKinematic = false;
  Steps(50);
  // From rest again: one more second of free fall.
  EXPECT_NEAR(heldAt - rb->transform().position().y, 4.905f, 0.15f);
}

TEST_F(BodyTest, AKinematicBodyFollowsItsTransform) {
  Rigidbody* rb = DynamicBox("Box", Vector3(0.0f));
  rb->isKinematic = true;
  Steps(1);
  rb->transform().SetPosition(Vector3(3.0f, 2.0f, 1.0f));
  Steps(1);
  EXPECT_NEAR(glm::length(rb->position() - Vector3(3.0f, 2.0f, 1.0f)), 0.0f, 1e-5f);
}

TEST_F(BodyTest, AngularVelocityIsClampedEachStep) {
  struct Case {
    float setRadPerS, maxRadPerS, expected;
  };
  const Case cases[] = {{20.0f, 7.0f, 7.0f}, {5.0f, 7.0f, 5.0f}, {50.0f, 14.0f, 14.0f}};
  float x = 0.0f;
  for (const Case& c : cases) {
    Rigidbody* rb = DynamicBox("Spinner", Vector3(x, 0.0f, 0.0f));
    x += 5.0f;
    rb->useGravity = false;
    rb->maxAngularVelocity = c.maxRadPerS;
    rb->SetAngularVelocity(Normalized(Vector3(1.0f, 2.0f, 0.0f)) * c.setRadPerS);
    Steps(1);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), c.expected, 1e-3f) << c.setRadPerS << " with max " << c.maxRadPerS;
  }
}

TEST_F(BodyTest, MovingTheTransformByCodeTeleportsTheBodyKeepingItsVelocity) {
  Rigidbody* rb = DynamicBox("Box", Vector3(0.0f));
  rb->useGravity = false;
  rb->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
  Steps(1);
  rb->transform().SetPosition(Vector3(0.0f, 0.0f, 100.0f));
  Steps(1);
  EXPECT_NEAR(rb->position().z, 100.0f, 1e-4f);
  EXPECT_NEAR(rb->position().x, 0.02f, 1e-4f);  // x was reset by the move, then one step
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

TEST_F(BodyTest, TheCentreOfMassIsWhereGravityActsAndTheBodyTurnsAbout) {
  Rigidbody* rb = DynamicBox("Box", Vector3(0.0f));
  rb->useGravity = false;
  rb->centerOfMass = Vector3(0.0f, -0.4f, 0.0f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, -0.4f, 1e-5f);
  // A push through the centre of mass does not turn it; the same push through the origin does.
  rb->AddForceAtPosition(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, -0.4f, 0.0f), ForceMode::Impulse);
  EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-5f);
  rb->AddForceAtPosition(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), ForceMode::Impulse);
  EXPECT_GT(glm::length(rb->angularVelocity()), 0.1f);
}

TEST_F(BodyTest, AnInterpolatingBodyShowsAPoseBetweenTheLastTwoSteps) {
  Rigidbody* rb = DynamicBox("Box", Vector3(0.0f));
  rb->useGravity = false;
  rb->interpolation = RigidbodyInterpolation::Interpolate;
  rb->SetVelocity(Vector3(0.0f, 0.0f, 6.0f));
  Frames(1, 0.02);  // one step: z 0 -> 0.12; the transform shows one step behind
  EXPECT_NEAR(rb->transform().position().z, 0.0f, 1e-4f);
  Frames(1, 0.01);  // no step; half way past it
  EXPECT_NEAR(rb->transform().position().z, 0.06f, 1e-4f);
  EXPECT_NEAR(rb->position().z, 0.12f, 1e-4f);
  Frames(1, 0.01);  // a step (z 0.24), zero past it
  EXPECT_NEAR(rb->transform().position().z, 0.12f, 1e-4f);
}

TEST_F(BodyTest, ABodyLandsAndRestsOnAStaticBox) {
  StaticBox("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
  Rigidbody* rb = DynamicBox("Box", Vector3(0.0f, 3.0f, 0.0f));
  Steps(150);
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(rb->velocity()), 0.01f);
}

TEST_F(BodyTest, ColliderFieldsChangedBetweenStepsReshapeTheBodyAndTheGround) {
  // Shapes are kept while nothing they are made of changes; a read in between must not hide a change.
  GameObject* ground = StaticBox("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
  Rigidbody* rb = DynamicBox("Box", Vector3(0.0f, 1.0f, 0.0f));
  Steps(100);
  ASSERT_NEAR(rb->position().y, 0.5f, 0.02f);
  (void)rb->velocity();
  rb->GetComponent<BoxCollider>()->size.y = 3.0f;  // now stands 3 m tall on the ground
  Steps(100);
  EXPECT_NEAR(rb->position().y, 1.5f, 0.05f);
  (void)rb->velocity();
  ground->GetComponent<BoxCollider>()->size.y = 3.0f;  // the ground's top rises to 1 m
  Steps(100);
  EXPECT_NEAR(rb->position().y, 2.5f, 0.05f);
  (void)rb->velocity();
  ground->GetComponent<BoxCollider>()->isTrigger = true;  // nothing to stand on
  Steps(50);
  EXPECT_LT(rb->position().y, 0.0f);
}

// A 1 m cube as hull vertices.
std::vector<Vector3> CubeVertices() {
  std::vector<Vector3> v;
  for (int i = 0; i < 8; ++i) v.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
  return v;
}

TEST_F(BodyTest, BoxAndMeshBodiesRestOnEveryKindOfGround) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> ground;  // the ground's top is y = 0
    bool meshBody;
  };
  const Case cases[] = {
      {"box on a static box",
       [](GameObject& g) {
         g.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
         g.AddComponent<BoxCollider>(Vector3(10.0f, 1.0f, 10.0f));
       },
       false},
      {"box on a plane", [](GameObject& g) { g.AddComponent<PlaneCollider>(); }, false},
      {"mesh on a static mesh",
       [](GameObject& g) {
         g.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
         g.transform().localScale = Vector3(10.0f, 1.0f, 10.0f);
         g.AddComponent<MeshCollider>(CubeVertices());
       },
       true},
      {"mesh on a plane", [](GameObject& g) { g.AddComponent<PlaneCollider>(); }, true},
  };
  for (const Case& c : cases) {
    TearDown();  // a fresh engine and world per case
    SetUp();
    GameObject* ground = GameObject::Create("Ground");
    c.ground(*ground);
    GameObject* go = GameObject::Create("Body");
    go->transform().SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    if (c.meshBody) {
      go->AddComponent<MeshCollider>(CubeVertices());
    } else {
      go->AddComponent<BoxCollider>(Vector3(1.0f));
    }
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    Steps(150);
    // Hulls are rounded by a centimetre.
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.025f) << c.name;
    EXPECT_LT(glm::length(rb->velocity()), 0.02f) << c.name;
  }
}

TEST_F(BodyTest, ContinuousDetectionStopsAFastBodyThatDiscreteStepsLetThrough) {
  struct Case {
    CollisionDetectionMode mode;
    bool stopped;
  };
  const Case cases[] = {{CollisionDetectionMode::Discrete, false},
                        {CollisionDetectionMode::ContinuousDynamic, true},
                        {CollisionDetectionMode::ContinuousSpeculative, true}};
  float x = 0.0f;
  for (const Case& c : cases) {
    StaticBox("Wall", Vector3(x, 0.0f, 10.0f), Vector3(2.0f, 2.0f, 0.2f));
    GameObject* go = GameObject::Create("Bullet");
    go->transform().SetPosition(Vector3(x, 0.0f, 0.0f));
    go->AddComponent<BoxCollider>(Vector3(0.3f));
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->collisionDetectionMode = c.mode;
    rb->SetVelocity(Vector3(0.0f, 0.0f, 200.0f));  // 4 m per step
    x += 10.0f;
    Steps(5);
    EXPECT_EQ(rb->position().z < 10.0f, c.stopped) << static_cast<int>(c.mode) << " at z " << rb->position().z;
    for (int i = 0; i < 5; ++i) {
      Steps(1);
      rb->SetVelocity(Vector3(0.0f));  // so one case cannot reach the next wall
    }
  }
}

TEST_F(BodyTest, DisablingTheBodyLeavesItsColliderAsStaticGround) {
  Rigidbody* platform = DynamicBox("Platform", Vector3(0.0f, 0.0f, 0.0f));
  platform->SetEnabled(false);
  Rigidbody* rb = DynamicBox("Box", Vector3(0.0f, 2.0f, 0.0f));
  Steps(100);
  EXPECT_FALSE(platform->simulated());
  EXPECT_NEAR(platform->transform().position().y, 0.0f, 1e-6f);
  EXPECT_NEAR(rb->transform().position().y, 1.0f, 0.02f);
  EXPECT_EQ(physics().bodyCount(), 1);
  EXPECT_EQ(physics().colliderCount(), 2);
}

}  // namespace
}  // namespace rl::testing
