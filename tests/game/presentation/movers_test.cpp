// The forward mover and the position follower.
#include "game/presentation/markers.h"
#include "game/presentation/runner.h"
#include "game/presentation/transform_fixer.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace rl::game {
namespace {

class MoversTest : public rl::testing::EngineTest {};

TEST_F(MoversTest, RunnerReachesOneUnitPerFrameAfterAboutASecond) {
  Runner* runner = GameObject::Create("Runner")->AddComponent<Runner>();
  EXPECT_FLOAT_EQ(runner->speed, 0.01f);
  EXPECT_FLOAT_EQ(runner->acceleration, 1.0f);
  int framesToTop = 0;
  while (runner->speed < 1.0f && framesToTop < 600) {
    Frames(1);
    ++framesToTop;
  }
  EXPECT_NEAR(framesToTop, 60, 1);
  // From then on the step stays put and the object moves by it every frame, along world z.
  const float step = runner->speed;
  const Vector3 before = runner->transform().position();
  Frames(10);
  EXPECT_FLOAT_EQ(runner->speed, step);
  EXPECT_NEAR(runner->transform().position().z - before.z, 10 * step, 1e-3f);
  EXPECT_FLOAT_EQ(runner->transform().position().x, 0.0f);
}

TEST_F(MoversTest, TransformFixerCopiesPositionNotRotation) {
  GameObject* car = GameObject::Create("Car");
  TransformFixer* rig = GameObject::Create("Rig")->AddComponent<TransformFixer>();
  Frames(1);  // without a target nothing moves
  EXPECT_EQ(rig->transform().position(), Vector3(0, 0, 0));

  rig->playerTransform = &car->transform();
  car->transform().SetPosition({1, 2, 30});
  car->transform().SetRotation(Euler(0, 90, 0));
  Frames(1);
  EXPECT_EQ(rig->transform().position(), Vector3(1, 2, 30));
  EXPECT_NEAR(Angle(rig->transform().rotation(), kIdentity), 0.0f, 1e-3f);

  Object::Destroy(car);
  Frames(2);  // the car is gone: the rig stays where it was
  EXPECT_EQ(rig->transform().position(), Vector3(1, 2, 30));
}

TEST_F(MoversTest, MarkersAreFoundByType) {
  GameObject* holder = GameObject::Create("Markers");
  holder->AddComponent<PEDestoryTimed>();
  holder->AddComponent<GravityController>();
  holder->AddComponent<HUDDeneme>();
  EXPECT_NE(Object::FindObjectOfType<PEDestoryTimed>(), nullptr);
  EXPECT_NE(Object::FindObjectOfType<GravityController>(), nullptr);
  EXPECT_NE(Object::FindObjectOfType<HUDDeneme>(), nullptr);
}

}  // namespace
}  // namespace rl::game
