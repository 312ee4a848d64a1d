// Ray casts: the nearest hit by layer mask, triggers by choice, the casting body left out.
#include "physics_scene.h"

#include <gtest/gtest.h>

#include <optional>

namespace rl::testing {
namespace {

// Casts rays through a fixed row of boxes along +z and checks which one is reported. The fixture
// rebuilds the row for each test, and its helper shoots from the origin unless told otherwise. The
// tests then vary one input at a time, such as mask, length, trigger mode, ignored body or start
// point. No test runs a physics step, so the casts have to see the scene as it stands.
constexpr int kCarLayer = 9;
constexpr int kPropLayer = 4;

class RaycastTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // Along +z from the origin: a prop at 5 m, a car at 10 m, a wall at 20 m, a trigger at 3 m.
    StaticBox("Prop", Vector3(0.0f, 0.0f, 5.5f), Vector3(1.0f), kPropLayer);
    // Boxes are placed by their centre, so the near face is half a depth closer: 20.5 - 0.5 = 20.
    // Wall and Zone stay on layer 0.
    StaticBox("Wall", Vector3(0.0f, 0.0f, 20.5f), Vector3(4.0f, 4.0f, 1.0f));
    GameObject* zone = StaticBox("Zone", Vector3(0.0f, 0.0f, 3.5f), Vector3(2.0f, 2.0f, 1.0f));
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    car_ = DynamicBox("Car", Vector3(0.0f, 0.0f, 10.5f));
    car_->isKinematic = true;
    car_->gameObject().layer = kCarLayer;
  }
  // With triggers ignored by default, Zone at 3 m does not hide the boxes behind it.
  std::optional<RaycastHit> Forward(int mask, float maxDistance = 100.0f,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                                    const Rigidbody* ignore = nullptr, Vector3 from = Vector3(0.0f)) {
    return Physics::Raycast(from, Vector3(0.0f, 0.0f, 1.0f), maxDistance, mask, triggers, ignore);
  }
  Rigidbody* car_ = nullptr;
};

TEST_F(RaycastTest, TheNearestColliderOnTheMaskedLayersIsHit) {
  struct Case {
    const char* name;
    int mask;
    const char* expected;  // null: no hit
    float distance;
  };
  // Mask 1 is bit 0 alone, so it keeps Wall and Zone; Zone is skipped as a trigger, which leaves
  // Wall at 20 m.
  const Case cases[] = {
      {"every layer", LayerMask::AllLayers, "Prop", 5.0f},
      {"props masked out", ~(1 << kPropLayer), "Car", 10.0f},
      {"props and cars masked out (the balance probe's kind of mask)", ~((1 << kPropLayer) | (1 << kCarLayer)), "Wall",
       20.0f},
      {"only the default layer", 1, "Wall", 20.0f},
      {"no layer", 0, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    std::optional<RaycastHit> hit = Forward(c.mask);
    if (!c.expected) {
      EXPECT_FALSE(hit) << c.name;
      continue;
    }
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->collider->gameObject().name, c.expected) << c.name;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.name;
    // The ray starts at z = 0 with a unit direction, so the hit's z equals its distance.
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f) << c.name;
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f) << c.name;
  }
}

TEST_F(RaycastTest, MaxDistanceTriggersAndTheIgnoredBody) {
  // Prop's near face is at 5 m, so 4.9 falls short and 5.1 reaches it.
  EXPECT_FALSE(Forward(LayerMask::AllLayers, 4.9f));
  EXPECT_TRUE(Forward(LayerMask::AllLayers, 5.1f));

  std::optional<RaycastHit> zone = Forward(LayerMask::AllLayers, 100.0f, QueryTriggerInteraction::Collide);
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->collider->gameObject().name, "Zone");
  // This setting is static and outlives the fixture, so it is put back below.
  Physics::queriesHitTriggers = false;
  EXPECT_EQ(Forward(LayerMask::AllLayers, 100.0f, QueryTriggerInteraction::UseGlobal)->collider->gameObject().name,
            "Prop");
  Physics::queriesHitTriggers = true;

  // A probe cast from inside the car's reach never sees the car itself.
  std::optional<RaycastHit> past = Forward(~(1 << kPropLayer), 100.0f, QueryTriggerInteraction::Ignore, car_);
  ASSERT_TRUE(past);
  EXPECT_EQ(past->collider->gameObject().name, "Wall");
  // The same mask without the ignored body hits the car, which shows that the argument alone let
  // the ray through.
  EXPECT_EQ(Forward(~(1 << kPropLayer))->rigidbody(), car_);
}

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotHitIt) {
  std::optional<RaycastHit> hit =
      Forward(LayerMask::AllLayers, 100.0f, QueryTriggerInteraction::Ignore, nullptr, Vector3(0.0f, 0.0f, 5.5f));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "Car");
}

TEST_F(RaycastTest, AColliderMovedOrAddedByCodeIsSeenAtOnce) {
  GameObject* wall = GameObject::Find("Wall");
  wall->transform().SetPosition(Vector3(0.0f, 0.0f, 2.5f));
  std::optional<RaycastHit> hit = Forward(1);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 2.0f, 1e-3f);

  // Near face at 1.5 - 0.5 = 1 m, ahead of the wall now at 2 m.
  StaticBox("Late", Vector3(0.0f, 0.0f, 1.5f), Vector3(1.0f));
  ASSERT_TRUE(Forward(1));
  EXPECT_EQ(Forward(1)->collider->gameObject().name, "Late");
}

TEST_F(RaycastTest, AZeroDirectionHitsNothing) {
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), Vector3(0.0f), 100.0f));
}

}  // namespace
}  // namespace rl::testing
