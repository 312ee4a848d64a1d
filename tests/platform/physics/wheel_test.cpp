// Wheels: a four-wheel test car on a flat road at rest, driving, spinning, braking, lifted, and
// the same run twice.
#include "physics_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace rl::testing {
namespace {

constexpr float kKmh = 3.6f;  // km/h per m/s

class WheelTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Road();
  }
  // A car dropped a little above its resting height, settled for 2 s.
  TestCar SettledCar() {
    TestCar car = TestCar::Build(Vector3(0.0f, TestCar::kRestHeight + 0.02f, 0.0f));
    Steps(100);
    return car;
  }
};

TEST_F(WheelTest, AtRestTheCarSettlesAtTheTargetPositionWithoutCreeping) {
  TestCar car = SettledCar();
  EXPECT_LT(car.speed() * kKmh, 0.01f);
  EXPECT_NEAR(car.body->transform().position().y, TestCar::kRestHeight, 0.01f);
  const Vector3 start = car.rb->position();
  Steps(100);
  EXPECT_LT(car.speed() * kKmh, 0.01f);
  EXPECT_LT(glm::length(car.rb->position() - start), 0.002f);
  for (WheelCollider* w : car.wheels) {
    EXPECT_TRUE(w->isGrounded());
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    // The load each wheel carries is its share of the weight, the spring at its target.
    EXPECT_NEAR(hit.force, w->sprungMass() * 9.81f, 0.02f * w->sprungMass() * 9.81f);
    Vector3 pos;
    Quaternion rot;
    w->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, w->radius, 0.01f);  // the tyre stands on the road
  }
  float carried = 0.0f;
  for (WheelCollider* w : car.wheels) carried += w->sprungMass();
  EXPECT_NEAR(carried, TestCar::kMass, 0.5f);
  // The centre of mass sits forward of the middle, so the front wheels carry more.
  EXPECT_GT(car.wheels[0]->sprungMass(), car.wheels[2]->sprungMass());
}

TEST_F(WheelTest, AWheelMovedReCentredOrReParentedBetweenStepsCastsFromWhereItNowIs) {
  // The wheel geometry is kept while nothing that places a wheel changes; each case changes
  // one such thing after a read has brought everything in sync, and the wheel's ray must follow.
  struct Case {
    const char* name;
    std::function<void(TestCar&, WheelCollider&)> change;  // moves the wheel 0.3 m along +x
  };
  const Case cases[] = {
      {"its own object moved", [](TestCar&, WheelCollider& w) { w.transform().localPosition.x += 0.3f; }},
      {"its centre moved", [](TestCar&, WheelCollider& w) { w.center.x += 0.3f; }},
      {"put under an axle of the car",
       [](TestCar& car, WheelCollider& w) {
         GameObject* axle = GameObject::Create("Axle", &car.body->transform());
         axle->transform().localPosition = Vector3(0.3f, 0.0f, 0.0f);
         w.transform().SetParent(&axle->transform(), false);
       }},
      {"its axle moved",
       [](TestCar& car, WheelCollider& w) {
         GameObject* axle = GameObject::Create("Axle", &car.body->transform());
         w.transform().SetParent(&axle->transform(), false);
         (void)car.rb->velocity();
         axle->transform().localPosition.x += 0.3f;
       }},
  };
  for (const Case& c : cases) {
    TestCar car = SettledCar();
    WheelCollider& w = *car.wheels[0];
    WheelHit before;
    ASSERT_TRUE(w.GetGroundHit(before)) << c.name;
    (void)car.rb->velocity();
    c.change(car, w);
    Steps(1);
    WheelHit after;
    ASSERT_TRUE(w.GetGroundHit(after)) << c.name;
    EXPECT_NEAR(after.point.x - before.point.x, 0.3f, 0.01f) << c.name;
    Object::Destroy(car.body);
    Steps(1);
  }
}

TEST_F(WheelTest, EachWheelStandsOnWhatIsUnderItself) {
  // A plate under the left rear wheel alone, a trigger plate under the right rear one: the rays
  // are cast against what is found around the whole car, and each must still meet its own ground.
  StaticBox("Plate", Vector3(-0.8f, 0.05f, -1.4f), Vector3(0.5f, 0.1f, 0.5f));
  StaticBox("Zone", Vector3(0.8f, 0.05f, -1.4f), Vector3(0.5f, 0.1f, 0.5f))->GetComponent<BoxCollider>()->isTrigger =
      true;
  TestCar car = SettledCar();
  const float expected[] = {0.0f, 0.0f, 0.0f, 0.1f};  // ground height under each wheel
  for (size_t i = 0; i < car.wheels.size(); ++i) {
    WheelHit hit;
    ASSERT_TRUE(car.wheels[i]->GetGroundHit(hit)) << i;
    EXPECT_NEAR(hit.point.y, expected[i], 1e-3f) << i;
    EXPECT_EQ(hit.collider->gameObject().name, i == 3 ? "Plate" : "Road") << i;
  }
}

TEST_F(WheelTest, AConstantMotorTorqueAcceleratesTheCarWithTheWheelsRollingAtGroundSpeed) {
  TestCar car = SettledCar();
  constexpr float kTorque = 300.0f;  // N·m per wheel, well within grip
  car.SetMotor(kTorque);
  Steps(200);  // 4 s
  const WheelCollider& w = *car.wheels[0];
  // Four wheels pushing T / r each, on the car and the wheels' own spin inertia.
  const float wheelInertia = 0.5f * w.mass * w.radius * w.radius;
  const float accel = 4.0f * kTorque / w.radius / (TestCar::kMass + 4.0f * wheelInertia / (w.radius * w.radius));
  EXPECT_NEAR(car.speed(), accel * 4.0f, 0.05f * accel * 4.0f);
  EXPECT_GT(car.rb->velocity().z, 0.0f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_GT(car.wheels[static_cast<size_t>(i)]->rpm(), 0.0f);
    EXPECT_NEAR(car.rimSpeed(i), car.speed(), 0.03f * car.speed()) << "wheel " << i;
  }
}

TEST_F(WheelTest, ASymmetricCarDrivesStraightDownItsLane) {
  TestCar car = SettledCar();
  car.SetMotor(700.0f);
  Steps(750);  // 15 s, past 150 km/h
  ASSERT_GT(car.speed() * kKmh, 150.0f);
  EXPECT_LT(std::fabs(car.rb->position().x), 0.01f);
  EXPECT_LT(std::fabs(car.rb->velocity().x), 0.01f);
  for (WheelCollider* w : car.wheels) EXPECT_TRUE(w->isGrounded());
}

TEST_F(WheelTest, ATorqueFarAboveGripSpinsTheWheels) {
  TestCar car = SettledCar();
  car.SetMotor(6000.0f);
  Steps(25);
  EXPECT_GT(car.speed(), 1.0f);
  for (int i = 0; i < 4; ++i) EXPECT_GT(car.rimSpeed(i), 2.0f * car.speed()) << "wheel " << i;
  // Grip is at most the curve's peak: the car cannot out-accelerate 1 g.
  EXPECT_LT(car.speed(), 9.81f * 0.5f * 1.05f);
}

TEST_F(WheelTest, BrakesOfOneThousandStopTheCarAndOneHundredThousandHoldItAgainstTheMotor) {
  TestCar car = SettledCar();
  car.SetMotor(800.0f);
  Steps(150);
  ASSERT_GT(car.speed() * kKmh, 60.0f);

  car.SetMotor(0.0f);
  car.SetBrake(1000.0f);
  Steps(200);  // 4 s: stopping takes about 3
  EXPECT_LT(car.speed() * kKmh, 0.1f);
  for (WheelCollider* w : car.wheels) EXPECT_NEAR(w->rpm(), 0.0f, 1.0f);

  car.SetBrake(100000.0f);
  car.SetMotor(2000.0f);
  const Vector3 held = car.rb->position();
  Steps(100);
  EXPECT_LT(car.speed() * kKmh, 0.01f);
  EXPECT_LT(glm::length(car.rb->position() - held), 0.005f);
  for (WheelCollider* w : car.wheels) EXPECT_EQ(w->rpm(), 0.0f);
}

TEST_F(WheelTest, LiftedOffTheGroundNoWheelIsGroundedAndTheWheelsHangAtFullTravel) {
  TestCar car = TestCar::Build(Vector3(0.0f, 5.0f, 0.0f));
  car.SetMotor(100.0f);
  Steps(1);
  for (WheelCollider* w : car.wheels) {
    EXPECT_FALSE(w->isGrounded());
    WheelHit hit;
    EXPECT_FALSE(w->GetGroundHit(hit));
    Vector3 pos;
    Quaternion rot;
    w->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, w->transform().position().y - w->suspensionDistance, 1e-3f);
    EXPECT_GT(w->rpm(), 0.0f);  // a wheel in the air still turns under torque
  }
  EXPECT_LT(car.rb->velocity().y, 0.0f);
}

TEST_F(WheelTest, SubstepsFollowTheSpeedThreshold) {
  // Few sub-steps at rest and many above 1 m/s still give the same rolling car.
  TestCar car = TestCar::Build(Vector3(0.0f, TestCar::kRestHeight, 0.0f), 5);
  car.wheels[2]->ConfigureVehicleSubsteps(1.0f, 2, 30);
  Steps(100);
  car.SetMotor(300.0f);
  Steps(100);
  EXPECT_GT(car.speed(), 4.0f);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(car.rimSpeed(i), car.speed(), 0.03f * car.speed());
}

TEST_F(WheelTest, TheWheelPoseTurnsWithTheSpin) {
  TestCar car = SettledCar();
  car.SetMotor(300.0f);
  Steps(10);  // a few centimetres: well under a quarter turn
  Vector3 pos;
  Quaternion rot;
  car.wheels[0]->GetWorldPose(pos, rot);
  // Rolling forward turns the top of the wheel forward, about the wheel's axle.
  const Vector3 top = rot * Vectors::up;
  EXPECT_GT(top.z, 0.05f);
  EXPECT_NEAR(top.x, 0.0f, 1e-3f);
  EXPECT_NEAR(pos.x, car.wheels[0]->transform().position().x, 1e-3f);
}

// The state a run ends in, for comparing two runs.
struct RunState {
  Vector3 position, velocity;
  float rpm0 = 0.0f, rpm3 = 0.0f;
  bool operator==(const RunState&) const = default;
};

RunState DriveOnce() {
  Engine engine;
  PhysicsWorld physics(engine);
  Road();
  TestCar car = TestCar::Build(Vector3(0.0f, TestCar::kRestHeight + 0.05f, 0.0f));
  for (int i = 0; i < 300; ++i) {
    car.SetMotor(i < 150 ? 2500.0f : 400.0f);
    car.SetBrake(i > 250 ? 800.0f : 0.0f);
    engine.Frame(1.0 / 60.0);
  }
  return {car.rb->position(), car.rb->velocity(), car.wheels[0]->rpm(), car.wheels[3]->rpm()};
}

TEST(WheelDeterminism, TheSameInputsTwiceGiveTheSameState) {
  const RunState first = DriveOnce();
  const RunState second = DriveOnce();
  EXPECT_EQ(first, second);
  EXPECT_GT(first.position.z, 5.0f);
}

}  // namespace
}  // namespace rl::testing
