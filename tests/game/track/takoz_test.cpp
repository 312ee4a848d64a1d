// The wedge: put behind a car, and a car touching it is pushed on and set level.
#include "game/track/takoz.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rl::game {
namespace {

class Wedge : public rl::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    wedge = GameObject::Create("Takoz")->AddComponent<Takoz>();
  }
  Takoz* wedge = nullptr;
};

TEST_F(Wedge, GoesSevenMetresBehindTheCarAlongTheTrack) {
  GameObject* car = GameObject::Create("Car");
  // The yaw tells the two directions apart: behind along the world's z axis gives 40 - 7 = 33,
  // while behind the turned car would change x instead.
  car->transform().SetPositionAndRotation({3, 1, 40}, Euler(0, 90, 0));
  wedge->TakozKoy(car->transform());
  EXPECT_EQ(wedge->transform().position(), Vector3(3, 1, 33)) << "world forward, not the car's";
}

TEST_F(Wedge, ATouchingCarIsPushedAlongItsForwardAndLosesYawAndRoll) {
  InstallPhysics(engine());
  GameObject* car = GameObject::Create("Car");
  car->transform().SetRotation(Euler(10, 0, 0));
  auto* body = car->AddComponent<Rigidbody>();
  body->useGravity = false;
  std::vector<std::string> lines;
  const int listener = AddLogListener([&](LogLevel, const std::string& line) { lines.push_back(line); });

  car->transform().SetRotation(Euler(10, 35, 20));
  // The contact is built by hand and passed straight to the handler, so the two objects need not
  // really collide.
  Collision touch;
  touch.transform = &car->transform();
  touch.rigidbody = body;
  touch.gameObject = car;
  wedge->OnCollisionEnter(touch);
  RemoveLogListener(listener);

  const Quaternion q = car->transform().rotation();
  EXPECT_NEAR(q.y, 0.0f, 1e-6f);
  EXPECT_NEAR(q.z, 0.0f, 1e-6f);
  // Dropping y and z shortens the quaternion, so it must be scaled back to length 1 to remain a
  // valid rotation.
  EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
  EXPECT_GT(std::abs(q.x), 0.01f) << "the pitch part stays";
  EXPECT_EQ(lines, (std::vector<std::string>{"ROTASYON 0"}));

  // The push reaches the velocity only when physics steps. Gravity is off, so falling cannot
  // account for the speed.
  Frames(1, 0.02);  // one physics step carries the push
  const Vector3 v = body->velocity();
  EXPECT_GT(Magnitude(v), 0.05f);
  UninstallPhysics();
}

TEST_F(Wedge, ACarFacingBackwardsStaysUpright) {
  GameObject* car = GameObject::Create("Car");
  // A half turn is about (x 0, y 1, z 0, w 0). Without y and z almost nothing is left to
  // normalise, so the handler has to fall back to the identity.
  car->transform().SetRotation(Euler(0, 180, 0));  // only yaw: nothing of it is kept
  Collision touch;
  touch.transform = &car->transform();
  wedge->OnCollisionEnter(touch);
  EXPECT_NEAR(Angle(car->transform().rotation(), kIdentity), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace rl::game
