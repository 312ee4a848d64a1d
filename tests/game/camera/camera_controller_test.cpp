// The race camera: easing after the car at the frame's pace, the offset in the car's own frame,
// and the targets the race's outcome forces on it.
#include "game/camera/camera_controller.h"

#include "game/camera/camera_automation.h"
#include "game/camera/camera_controller_fast.h"
#include "game/race/level_manager.h"
#include "game/vehicle/player.h"
#include "platform/app/automation.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace rl::game {
namespace {

// Compares axis by axis, so a failure shows which coordinate is off. The 1e-3 tolerance absorbs
// float rounding, and the label tells apart several checks within one test.
void ExpectNear(Vector3 got, Vector3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// Fixture with a chase camera at (0, 10, 0) and a car at the origin. With the offset (7, 3, -7)
// the wanted point is (7, 3, -7) itself, which keeps the expected positions in the tests easy to
// work out.
class RaceCamera : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The race state is static and can redirect the camera's target, so it is set before the
    // controller runs its first frame.
    LevelManager::gameState = GameState::BeforeStart;
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->AddComponent<Camera>();
    chase = go->AddComponent<CameraController>();
    car = GameObject::Create("Car");
    chase->objectToFollow = &car->transform();
    chase->offset = {7.0f, 3.0f, -7.0f};
    // Using up the controller's start here also means that a Player added later by a test does not
    // become the target by itself.
    Frames(1, 0.0);  // start: no car controller, so the target stays; a zero frame moves nothing
    go->transform().SetPosition(start);
  }
  Vector3 cameraPos() const { return chase->transform().position(); }

  const Vector3 start{0.0f, 10.0f, 0.0f};
  CameraController* chase = nullptr;
  GameObject* car = nullptr;
};

TEST_F(RaceCamera, EasesByFollowSpeedTimesTheFrameAndNeverOvershoots) {
  struct Case {
    double dt;
    float share;  // of the way to the wanted point covered in one frame
  };
  // The share is the follow speed of 10 times the frame time, capped at 1: 0.05 s gives 0.5 and
  // 0.02 s gives 0.2, while 0.25 s would give 2.5 and is held at the wanted point.
  const Case cases[] = {{0.05, 0.5f}, {0.02, 0.2f}, {0.1, 1.0f}, {0.25, 1.0f}};
  const Vector3 wanted{7.0f, 3.0f, -7.0f};
  for (const Case& c : cases) {
    chase->transform().SetPosition(start);
    Frames(1, c.dt);
    ExpectNear(cameraPos(), start + (wanted - start) * c.share, "one frame");
  }
  chase->transform().SetPosition(start);
  Frames(2, 0.05);
  // Each frame covers half of what is left, not half of the whole way: 0.5 + 0.5 * 0.5 = 0.75.
  ExpectNear(cameraPos(), start + (wanted - start) * 0.75f, "two half-way frames");
}

TEST_F(RaceCamera, TheOffsetLiesInTheCarsOwnFrame) {
  struct Case {
    Vector3 carEuler;
    Vector3 wanted;
  };
  // 7 right, 3 up, 7 behind of wherever the car points.
  const Case cases[] = {{{0, 0, 0}, {7, 3, -7}}, {{0, 90, 0}, {-7, 3, -7}}, {{0, 180, 0}, {-7, 3, 7}}};
  // At yaw 90 the car's right points to world -z and its forward to +x, so 7 right becomes z -7
  // and 7 behind becomes x -7. At yaw 180 both axes flip, giving (-7, 3, 7).
  for (const Case& c : cases) {
    car->transform().SetPositionAndRotation({0, 0, 0}, Euler(c.carEuler));
    ExpectNear(chase->WantedPosition(car->transform()), c.wanted, "wanted point");
  }
  car->transform().SetPositionAndRotation({3, 0, 100}, kIdentity);
  // A 0.1 s frame covers the full way, so the camera lands exactly on (3, 0, 100) + (7, 3, -7).
  Frames(1, 0.1);
  ExpectNear(cameraPos(), {10, 3, 93}, "lands behind the moved car");
}

TEST_F(RaceCamera, TurnsTowardsTheCarAtLookSpeed) {
  // Without follow movement the camera stays at z -10, so the direction to the car remains +z and
  // the wanted rotation is the identity throughout.
  chase->followSpeed = 0.0f;
  chase->transform().SetPositionAndRotation({0, 0, -10}, Euler(0, 90, 0));
  Frames(1, 0.1);
  EXPECT_NEAR(Angle(chase->transform().rotation(), kIdentity), 0.0f, 0.01f) << "a full turn at 10 per second in 0.1 s";
  chase->transform().SetRotation(Euler(0, 90, 0));
  Frames(1, 0.05);
  EXPECT_NEAR(Angle(chase->transform().rotation(), kIdentity), 45.0f, 0.5f) << "half the turn in 0.05 s";
}

TEST_F(RaceCamera, WithoutATargetItStaysPut) {
  chase->objectToFollow = nullptr;
  Frames(3, 0.05);
  ExpectNear(cameraPos(), start, "no target");
  chase->objectToFollow = &car->transform();
  Object::Destroy(car);
  Frames(1, 0.05);  // gone at the end of this frame
  // The car still exists while the frame above runs, so the camera may have moved towards it.
  // Putting it back makes the check cover only the frames after the car is gone.
  chase->transform().SetPosition(start);
  Frames(3, 0.05);
  ExpectNear(cameraPos(), start, "target destroyed");
}

// Adds a level manager with a placed car and a follower rig. The plain car, the body and the rig
// stand at z 0, 50 and 80, so the camera's position alone reveals which of them it follows.
class RaceOutcomeTargets : public RaceCamera {
 protected:
  void SetUp() override {
    RaceCamera::SetUp();
    manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    manager->SetEnabled(false);  // its race set-up is not under test
    GameObject* player = GameObject::Create("PlayerCar");
    body = GameObject::Create("Body", &player->transform());
    body->transform().localPosition = {0, 0, 50};
    manager->newPlayer = player;
    GameObject* rig = GameObject::Create("PlayerFollower");
    rig->transform().SetPosition({0, 0, 80});
    manager->playerFollower = &rig->transform();
  }
  void TearDown() override {
    // The state is static, so a victory or defeat left here would reach the tests that run
    // afterwards.
    LevelManager::gameState = GameState::BeforeStart;
    RaceCamera::TearDown();
  }
  LevelManager* manager = nullptr;
  GameObject* body = nullptr;
};

TEST_F(RaceOutcomeTargets, AfterAVictoryItFollowsTheWinningCarsBodyEveryFrame) {
  LevelManager::gameState = GameState::Victory;
  for (int frame = 0; frame < 3; ++frame) {
    // Undoing the target before each frame makes the test fail if the controller switches to the
    // body only once, on the first victory frame.
    chase->objectToFollow = &car->transform();  // another part points it elsewhere
    Frames(1, 0.1);
    EXPECT_EQ(chase->objectToFollow.get(), &body->transform()) << frame;
    // The body at (0, 0, 50) plus the offset gives (7, 3, 43). Being there already after the first
    // frame means the target is replaced before the camera moves, not after.
    ExpectNear(cameraPos(), {7, 3, 43}, "behind the body");
  }
}

TEST_F(RaceOutcomeTargets, AnExplodingEngineHandsTheCameraToTheRig) {
  GameObject* playerBody = GameObject::Create("PlayerBody");
  Player* player = playerBody->AddComponent<Player>();
  player->SetEnabled(false);
  LevelManager::gameState = GameState::Failed;
  Frames(1, 0.1);
  EXPECT_EQ(chase->objectToFollow.get(), &car->transform()) << "a plain defeat keeps the car";
  // Defeat and the engine flag are both needed for the switch: the frame above had defeat alone
  // and kept the car.
  player->isEngineBombWorking = true;
  Frames(1, 0.1);
  EXPECT_EQ(chase->objectToFollow.get(), manager->playerFollower.get());
  // The flag stays true here, so only the race state can be what leaves the target alone.
  LevelManager::gameState = GameState::Normal;
  chase->objectToFollow = &car->transform();
  Frames(1, 0.1);
  EXPECT_EQ(chase->objectToFollow.get(), &car->transform()) << "a running race leaves the target alone";
}

TEST_F(RaceOutcomeTargets, EachCarTheRacePlacesIsFollowedByItsBody) {
  // The race builds its cars by calling these functions. Body has to be the first child, because
  // the checks below look it up with GetChild(0).
  manager->playerPrefabs = {[] {
    GameObject* car = GameObject::Create("PlacedCar");
    GameObject::Create("Body", &car->transform());
    return car;
  }};
  manager->PlayerInstantiater();
  ASSERT_TRUE(manager->newPlayer);
  // No frame has run since the car was placed, so the placing itself must have set the target.
  EXPECT_EQ(chase->objectToFollow.get(), manager->newPlayer->transform().GetChild(0));
  // The second call replaces newPlayer, so the expected body is read again from the new car
  // instead of being remembered from the first.
  manager->PlayerInstantiater();  // a new car from the shop
  Frames(1, 0.1);
  EXPECT_EQ(chase->objectToFollow.get(), manager->newPlayer->transform().GetChild(0));
}

TEST_F(RaceOutcomeTargets, AVictoryWithoutAPlacedCarKeepsTheTarget) {
  // With no car there is no body to switch to, and the old target has to survive instead of
  // turning null.
  manager->newPlayer = nullptr;
  LevelManager::gameState = GameState::Victory;
  Frames(1, 0.1);
  EXPECT_EQ(chase->objectToFollow.get(), &car->transform());
}

TEST_F(RaceCamera, TheCarControllerPresentAtStartBecomesTheTarget) {
  // The fixture's own controller has already started, so a second one is needed to observe what
  // start does. The Player is added before the frame that starts it, and is found although it is
  // disabled.
  GameObject* go = GameObject::Create("Second Camera");
  auto* second = go->AddComponent<CameraController>();
  GameObject* playerBody = GameObject::Create("PlayerBody");
  playerBody->AddComponent<Player>()->SetEnabled(false);
  Frames(1, 0.0);
  EXPECT_EQ(second->objectToFollow.get(), &playerBody->transform());
}

TEST_F(RaceCamera, TheAutomationStateShowsTheChaseSettings) {
  RegisterCameraAutomation(engine());
  // Values other than the follow and look speed of 10 that the easing tests rely on, so a state
  // that reported fixed numbers would fail.
  chase->followSpeed = 3.0f;
  chase->lookSpeed = 5.0f;
  chase->offset = {2.2f, 1.4f, -4.0f};
  chase->GetComponent<Camera>()->fieldOfView = 80.0f;
  Automation& automation = engine().automation();
  EXPECT_EQ(automation.Lookup("camera.followSpeed"), 3.0);
  EXPECT_EQ(automation.Lookup("camera.lookSpeed"), 5.0);
  // 2.2f is not exactly 2.2 once widened to double, so this needs a tolerance, while 3, 5, -4 and
  // 80 are exact in float and can be compared directly.
  EXPECT_NEAR(automation.Lookup("camera.offset.0").get<double>(), 2.2, 1e-6);
  EXPECT_EQ(automation.Lookup("camera.offset.2"), -4.0);
  EXPECT_EQ(automation.Lookup("camera.fieldOfView"), 80.0);
  EXPECT_EQ(automation.Lookup("camera.objectToFollow"), "Car");
}

// Fixture for the damped camera, which circles the car at a set yaw instead of easing towards an
// offset point. The car stands away from the origin, so a position worked out without it would
// show.
class FastCamera : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = GameObject::Create("Fast Camera");
    camera = go->AddComponent<Camera>();
    fast = go->AddComponent<CameraControllerFast>();
    car = GameObject::Create("Car");
    car->transform().SetPosition({5, 0.5f, 20});
    fast->car = &car->transform();
  }
  Camera* camera = nullptr;
  CameraControllerFast* fast = nullptr;
  GameObject* car = nullptr;
};

TEST_F(FastCamera, SettlesBehindTheCarAtTheWantedYawAndHeightLookingAtIt) {
  fast->rotationVector = {0, 90, 0};
  // Ten seconds of frames, long enough for the damped yaw and height to come within the 1e-3
  // tolerance.
  Frames(200, 0.05);
  // Yaw 90: the car faces +x in the camera's wanted frame, so the camera sits 6.4 m towards −x.
  ExpectNear(fast->transform().position(), {5 - 6.4f, 0.5f + 1.4f, 20}, "settled");
  const Vector3 look = fast->transform().forward();
  const Vector3 toCar = Normalized(car->transform().position() - fast->transform().position());
  ExpectNear(look, toCar, "looks at the car");
}

TEST_F(FastCamera, TakesTheShortWayRoundToTheWantedYaw) {
  fast->transform().SetEulerAngles({0, 350, 0});
  // Already at the wanted height of 0.5 + 1.4 and straight behind the car, so only the yaw has
  // anything to do.
  fast->transform().SetPosition({5, 1.9f, 20 - 6.4f});
  fast->rotationVector = {0, 10, 0};
  // 10 * 0.05 s makes the step exactly one half. Turning the long way, half of 340° would end at
  // yaw 180 and put the camera in front of the car, at z 26.4.
  fast->rotationDamping = 10.0f;
  Frames(1, 0.05);
  // Half of the 20° between 350 and 10, through 0: the camera swings to yaw 0, straight behind.
  ExpectNear(fast->transform().position(), {5, 1.9f, 20 - 6.4f}, "half way through 0");
}

TEST_F(FastCamera, WidensTheViewWithTheCarsSpeed) {
  InstallPhysics(engine());
  auto* body = car->AddComponent<Rigidbody>();
  // Gravity would add a falling speed to the 40 set below and shift the expected view angle.
  body->useGravity = false;
  body->SetVelocity({0, 0, 40});
  Frames(1, 0.02);
  // The view starts from 60 and gains half a degree per unit of speed, so 40 gives 80.
  EXPECT_NEAR(camera->fieldOfView, 60.0f + 40.0f * 0.5f, 0.5f);
  UninstallPhysics();
}

}  // namespace
}  // namespace rl::game
