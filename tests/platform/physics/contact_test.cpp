// Trigger and collision callbacks: once per entering pair, the other side's tag, exits, and
// handlers that disable or destroy things while callbacks are being sent.
#include "physics_scene.h"

#include <gtest/gtest.h>

#include <functional>

namespace rl::testing {
namespace {

class ContactTest : public PhysicsTest {
 protected:
  // A finish-line trigger across the road at z = 20, 1 m thick.
  GameObject* FinishLine() {
    GameObject* line = StaticBox("FinishLine", Vector3(0.0f, 1.0f, 20.0f), Vector3(10.0f, 2.0f, 1.0f));
    line->tag = "Finish";
    line->GetComponent<BoxCollider>()->isTrigger = true;
    return line;
  }
  // A gravity-free body gliding along z.
  Rigidbody* Glider(const std::string& name, float x, float speedZ) {
    Rigidbody* rb = DynamicBox(name, Vector3(x, 1.0f, 0.0f));
    rb->useGravity = false;
    rb->SetVelocity(Vector3(0.0f, 0.0f, speedZ));
    return rb;
  }
};

TEST_F(ContactTest, ATriggerFiresOnceForACarPassingThroughAndAgainOnlyAfterItCameBack) {
  GameObject* line = FinishLine();
  auto* lineLog = line->AddComponent<ContactRecorder>();
  Rigidbody* car = Glider("Car", 0.0f, 10.0f);
  auto* carLog = car->gameObject().AddComponent<ContactRecorder>();

  Steps(150);  // 30 m: through the line and out
  ASSERT_EQ(carLog->Count("enter"), 1);
  EXPECT_EQ(carLog->Count("exit"), 1);
  EXPECT_EQ(carLog->log.front().tag, "Finish");
  EXPECT_EQ(carLog->log.front().other, "FinishLine");
  // The trigger's own object hears it too.
  EXPECT_EQ(lineLog->Count("enter"), 1);
  EXPECT_EQ(lineLog->log.front().other, "Car");

  car->SetVelocity(Vector3(0.0f, 0.0f, -10.0f));
  Steps(150);
  EXPECT_EQ(carLog->Count("enter"), 2);
  EXPECT_EQ(carLog->Count("exit"), 2);
}

TEST_F(ContactTest, ADrivenCarCrossesTheFinishLineOnce) {
  Road();
  GameObject* line = FinishLine();
  line->transform().SetPosition(Vector3(0.0f, 1.0f, 30.0f));
  TestCar car = TestCar::Build(Vector3(0.0f, TestCar::kRestHeight, 0.0f));
  auto* log = car.body->AddComponent<ContactRecorder>();
  car.SetMotor(600.0f);
  Steps(250);
  ASSERT_GT(car.rb->position().z, 40.0f);
  EXPECT_EQ(log->Count("enter"), 1);
  EXPECT_EQ(log->Count("exit"), 1);
  EXPECT_EQ(log->Count("collision"), 0);  // the wheels carry it; the body never touches the road
  EXPECT_EQ(log->log.front().tag, "Finish");
}

TEST_F(ContactTest, ATriggerOnTheCarMeetsATriggerOnTheRoad) {
  FinishLine();
  Rigidbody* car = Glider("Car", 0.0f, 10.0f);
  // The car's own trigger volume, on a child of the body, reports to the body's object.
  GameObject* volume = GameObject::Create("Volume", &car->transform());
  volume->AddComponent<BoxCollider>(Vector3(2.0f))->isTrigger = true;
  auto* carLog = car->gameObject().AddComponent<ContactRecorder>();
  Steps(150);
  // The body's box and its volume each enter the line once.
  EXPECT_EQ(carLog->Count("enter"), 2);
  for (const auto& e : carLog->log) EXPECT_EQ(e.tag, "Finish");
}

TEST_F(ContactTest, StaticCollidersAndTriggersDoNotReportEachOther) {
  GameObject* line = FinishLine();
  auto* lineLog = line->AddComponent<ContactRecorder>();
  StaticBox("Post", Vector3(0.0f, 1.0f, 20.0f), Vector3(1.0f));
  Steps(10);
  EXPECT_TRUE(lineLog->log.empty());
}

TEST_F(ContactTest, AStaticColliderMovedByCodeMeetsABodyWhereItNowStands) {
  // Bounds of what does not move are kept between steps: a move by code must renew them.
  GameObject* line = FinishLine();
  Rigidbody* car = Glider("Car", 0.0f, 0.0f);
  auto* log = car->gameObject().AddComponent<ContactRecorder>();
  Steps(5);
  ASSERT_TRUE(log->log.empty());
  line->transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
  Steps(2);
  EXPECT_EQ(log->Count("enter"), 1);
  line->transform().SetPosition(Vector3(0.0f, 1.0f, 20.0f));
  Steps(2);
  EXPECT_EQ(log->Count("exit"), 1);

  // A wall put in front of a gliding body stops it.
  StaticBox("Wall", Vector3(0.0f, 1.0f, 40.0f), Vector3(4.0f, 4.0f, 1.0f));
  car->SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
  Steps(5);
  GameObject::Find("Wall")->transform().SetPosition(Vector3(0.0f, 1.0f, car->position().z + 3.0f));
  Steps(50);
  EXPECT_LT(car->position().z, GameObject::Find("Wall")->transform().position().z);
  EXPECT_EQ(log->Count("collision"), 1);
}

TEST_F(ContactTest, ALandingReportsOneCollisionEnterToBothSides) {
  GameObject* ground = StaticBox("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
  ground->tag = "Road";
  auto* groundLog = ground->AddComponent<ContactRecorder>();
  Rigidbody* box = DynamicBox("Box", Vector3(0.0f, 1.5f, 0.0f));
  auto* boxLog = box->gameObject().AddComponent<ContactRecorder>();
  Steps(100);
  ASSERT_EQ(boxLog->Count("collision"), 1);
  EXPECT_EQ(boxLog->log.front().tag, "Road");
  EXPECT_EQ(groundLog->Count("collision"), 1);
  // Seen from the box, the ground came up at it at about the landing speed.
  EXPECT_GT(boxLog->lastCollision.relativeVelocity.y, 3.0f);
  EXPECT_FALSE(boxLog->lastCollision.contacts.empty());
  EXPECT_EQ(boxLog->lastCollision.rigidbody, nullptr);
}

// Runs `action` on the first trigger enter it hears.
class OnEnter : public Component {
 public:
  std::function<void(Collider&)> action;
  int calls = 0;
  int* tally = nullptr;  // outlives the handler when its object is destroyed
  void OnTriggerEnter(Collider& other) override {
    ++calls;
    if (tally) ++*tally;
    if (action) action(other);
  }
};

TEST_F(ContactTest, AHandlerMayDestroyOrDeactivateWhatIsStillToBeToldInTheSameStep) {
  GameObject* line = FinishLine();
  auto* lineHandler = line->AddComponent<OnEnter>();
  // Two cars reach the line in the same step; whichever the line hears of first, it destroys that
  // one and switches the other off before the other's enter is sent.
  Rigidbody* left = Glider("Left", -2.0f, 10.0f);
  Rigidbody* right = Glider("Right", 2.0f, 10.0f);
  int carCalls = 0;
  left->gameObject().AddComponent<OnEnter>()->tally = &carCalls;
  right->gameObject().AddComponent<OnEnter>()->tally = &carCalls;
  GameObject* switchedOff = nullptr;
  lineHandler->action = [&](Collider& other) {
    if (switchedOff) return;
    GameObject& first = other.gameObject();
    switchedOff = &first == &left->gameObject() ? &right->gameObject() : &left->gameObject();
    switchedOff->SetActive(false);
    Object::Destroy(&first);
  };
  Steps(150);
  EXPECT_EQ(lineHandler->calls, 1);
  EXPECT_EQ(carCalls, 1);
  ASSERT_NE(switchedOff, nullptr);
  EXPECT_EQ(physics().bodyCount(), 0);

  switchedOff->SetActive(true);
  Steps(1);  // back in the world, still inside the line: a fresh enter for it and for the line
  EXPECT_EQ(carCalls, 2);
  EXPECT_EQ(lineHandler->calls, 2);
}

TEST_F(ContactTest, AHandlerMayDisableTheTriggerItWasToldAbout) {
  GameObject* line = FinishLine();
  Rigidbody* car = Glider("Car", 0.0f, 10.0f);
  auto* handler = car->gameObject().AddComponent<OnEnter>();
  handler->action = [](Collider& other) { other.SetEnabled(false); };
  auto* log = car->gameObject().AddComponent<ContactRecorder>();
  Steps(150);
  EXPECT_EQ(handler->calls, 1);
  EXPECT_EQ(log->Count("enter"), 0);  // told after the trigger had left the world
  EXPECT_EQ(log->Count("exit"), 0);
  EXPECT_EQ(physics().triggerCount(), 0);
  (void)line;
}

TEST_F(ContactTest, ATriggerAddedDuringAStepCallbackJoinsTheNextStep) {
  FinishLine();
  Rigidbody* car = Glider("Car", 0.0f, 10.0f);
  auto* handler = car->gameObject().AddComponent<OnEnter>();
  handler->action = [](Collider& other) {
    if (other.gameObject().name != "FinishLine") return;
    GameObject* extra = StaticBox("Extra", Vector3(0.0f, 1.0f, 25.0f), Vector3(10.0f, 2.0f, 1.0f));
    extra->GetComponent<BoxCollider>()->isTrigger = true;
  };
  Steps(150);
  EXPECT_EQ(handler->calls, 2);
}

}  // namespace
}  // namespace rl::testing
