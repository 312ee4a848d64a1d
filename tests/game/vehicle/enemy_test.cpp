// Opponents: power coefficient at creation, the automatic gearbox's timed shifts, the finish line
// and freezing behind the player's failure panel.
#include "car_fixture.h"
#include "game/core/game_manager.h"

#include <gtest/gtest.h>

namespace rl::game::testing {
namespace {

class Opponent : public CarTest {
 protected:
  /// Runs frames of 1/60 s, driving the gearbox by hand at `kmh` (the opponent's own gear logic
  /// waits for a running race, which these tests keep off).
  void Drive(Enemy& e, float kmh, int frames) {
    // The speed is written right before each gearbox call, so the decision rests on `kmh` whatever
    // the previous frame did to the car.
    for (int i = 0; i < frames; ++i) {
      e.KMh = kmh;
      e.AutomaticGears();
      Frames(1);
    }
  }
  /// Frames until the gear changes (at most `limit`); -1 when it never does.
  int FramesToShift(Enemy& e, float kmh, int limit = 300) {
    // The count starts at 1 and includes the frame in which the new gear is first seen.
    const int from = e.currentGear;
    for (int i = 1; i <= limit; ++i) {
      Drive(e, kmh, 1);
      if (e.currentGear != from) return i;
    }
    return -1;
  }
  // As a member it registers itself as CarRace::main before any test body spawns a car, and it
  // starts in BeforeStart.
  StandInRace race;
};

TEST_F(Opponent, PowerCoefficientStretchesTheGearingAtCreation) {
  struct Case {
    const char* what;
    int level;
    int density;
    bool eventRace;
    float c;
  } cases[] = {
      {"level 2", 2, 5, false, 1.0048f},
      {"level 10, a boss level", 10, 5, false, 1.074f},
      {"level 200, capped", 200, 5, false, 1.32f},
      {"the event race", 200, 5, true, 1.0f},
  };
  for (const Case& c : cases) {
    GameManager::Level = c.level;
    race.bossDensity = c.density;
    if (c.eventRace) CarRace::main = nullptr, CarRace::event = &race;
    Enemy& e = SpawnEnemy(0.0f);
    // Gear 1's plain limit is 30, so level 10 gives 30 × 1.074 = 32.22 and the cap gives 39.6.
    EXPECT_NEAR(e._vehicleTorque.maxVelocityGears[0], 30.0f * c.c, 1e-3f) << c.what;
    EXPECT_NEAR(e._vehicleTorque.gears[1].keys()[1].time, 30.0f * c.c, 1e-3f) << c.what;
    CarRace::main = &race;
    CarRace::event = nullptr;
    // The Enemy sits on a child of the car, so the root is destroyed to take the whole car away
    // before the next one spawns in the same place.
    Object::Destroy(&e.transform().root()->gameObject());
    Frames(1);
  }
}

TEST_F(Opponent, ShiftsUpAndDownAtItsSpeedsAfterTheShiftTime) {
  Enemy& e = SpawnEnemy(0.0f);
  e.currentGear = 2;
  EXPECT_EQ(FramesToShift(e, 55.0f, 60), -1) << "below 55.5 km/h gear 2 holds";
  EXPECT_EQ(FramesToShift(e, 56.0f), 24) << "0.4 s after the first frame over 55.5 km/h";
  EXPECT_EQ(e.currentGear, 3);
  // 60 km/h lies between gear 3's shift speeds of 45 and 78, so no new shift starts while the old
  // ones run out.
  Drive(e, 60.0f, 60);  // let the pending shifts finish
  EXPECT_FALSE(e.changinGearsAuto);
  EXPECT_EQ(FramesToShift(e, 45.5f, 60), -1) << "gear 3 holds down to 45 km/h";
  EXPECT_EQ(FramesToShift(e, 44.0f), 24);
  EXPECT_EQ(e.currentGear, 2);
}

TEST_F(Opponent, TheStartSlotsDelayCountsFromGearThreeUp) {
  Enemy& e = SpawnEnemy(0.0f);
  // The extra second is added to the 0.4 s shift time: 1.4 s × 60 = 84 frames.
  e.timeAutoGearDelayTime = 1.0f;
  e.currentGear = 1;
  EXPECT_EQ(FramesToShift(e, 30.0f), 24) << "into gear 2: 0.4 s";
  // 30 km/h keeps gear 2, and 30 frames outlast the 24 of a shift still pending.
  Drive(e, 30.0f, 30);
  EXPECT_EQ(FramesToShift(e, 60.0f), 84) << "into gear 3: 1.4 s";
}

TEST_F(Opponent, PendingShiftsEndWithTheLastAndTheTopGearHolds) {
  Enemy& e = SpawnEnemy(0.0f);
  e.currentGear = 5;
  Drive(e, 200.0f, 10);  // over the up-shift speed: a new sequence every frame
  EXPECT_TRUE(e.changinGearsAuto);
  // This makes 50 frames in all, just past two shift times (48): one until gear 6 engages, another
  // for the sequence begun last.
  Drive(e, 200.0f, 40);
  EXPECT_EQ(e.currentGear, 6);
  EXPECT_FLOAT_EQ(e.timeAutoGear, 0.0f) << "the every-frame up-shift leaves no hold";
  // The last sequence started 0.4 s before the gear engaged; it still owns the flag.
  Drive(e, 200.0f, 1);
  EXPECT_FALSE(e.changinGearsAuto);
  Drive(e, 500.0f, 120);
  EXPECT_EQ(e.currentGear, 6) << "the top gear never shifts up";
  EXPECT_FALSE(e.changinGearsAuto);
}

TEST_F(Opponent, TooManyGearsStopAtTheLastTableEntry) {
  Enemy& e = SpawnEnemy(0.0f);
  // TopGear must return the smaller of this number and the table size, here 12. Starting in gear
  // 12 means that any further up-shift would read past the tables.
  e._vehicleTorque.numberOfGears = 20;  // the spawner must not do this; the gearbox survives it
  e.currentGear = 12;
  Drive(e, 1000.0f, 120);
  EXPECT_EQ(e.currentGear, 12);
  EXPECT_EQ(e.TopGear(), 12);
}

TEST_F(Opponent, InNeutralItEngagesGearOneStandingStill) {
  Enemy& e = SpawnEnemy(0.0f);
  e.currentGear = 0;
  Frames(30);
  EXPECT_EQ(e.currentGear, 0) << "nothing before the start";
  race.state = GameState::Normal;
  // A single frame is enough: engaging gear 1 from neutral does not wait out the shift time.
  Frames(1);
  EXPECT_EQ(e.currentGear, 1);
}

TEST_F(Opponent, TheFinishLineReportsOnceAndBrakes) {
  Enemy& e = SpawnEnemy(0.0f);
  e.myName = "BOSS Ayla";
  GameObject* line = GameObject::Create("FinishLine");
  line->tag = "Finish";
  line->transform().SetPosition(Vector3(0.0f, 1.0f, 60.0f));
  line->AddComponent<BoxCollider>(Vector3(30.0f, 4.0f, 3.0f))->isTrigger = true;
  // An untagged trigger halfway to the line, which the car passes first and must ignore.
  GameObject* prop = GameObject::Create("Prop");
  prop->transform().SetPosition(Vector3(0.0f, 1.0f, 30.0f));
  prop->AddComponent<BoxCollider>(Vector3(30.0f, 4.0f, 3.0f))->isTrigger = true;
  Frames(30);
  race.state = GameState::Normal;
  RunUntil([&] { return e.isCompleteLevel; }, 20.0);
  // Stops the test here if the line was never reached, since every check below relies on it.
  ASSERT_TRUE(e.isCompleteLevel);
  EXPECT_EQ(race.finishOrder, std::vector<std::string>{"BOSS Ayla"}) << "only the tagged trigger counts";
  for (const Ref<WheelCollider>& w : e.wheelColliderList) {
    EXPECT_FLOAT_EQ(w->motorTorque, 0.0f);
    EXPECT_FLOAT_EQ(w->brakeTorque, 1000.0f);
  }
  Frames(61);
  EXPECT_LT(glm::length(e.ms_Rigidbody->velocity()), 0.5f) << "stopped within a second";
  // The contact is repeated by hand because the braked car will not cross the line again.
  e.OnTriggerEnter(*line->GetComponent<Collider>());
  EXPECT_EQ(race.finishOrder.size(), 1u) << "a second contact does nothing";
}

TEST_F(Opponent, FreezesBehindThePlayersFailurePanel) {
  // Placed 4 m to the side so that the two cars do not touch.
  Enemy& e = SpawnEnemy(4.0f);
  Player& p = SpawnPlayer();
  Frames(30);
  race.state = GameState::Normal;
  Frames(60);
  race.state = GameState::Failed;
  Frames(5);
  EXPECT_FALSE(e.ms_Rigidbody->isKinematic) << "an ordinary defeat lets the field roll on";
  // Failure alone does not freeze the field; it takes this flag on the player as well.
  p.isEngineBombWorking = true;
  Frames(1);
  EXPECT_TRUE(e.ms_Rigidbody->isKinematic);
  EXPECT_EQ(e.ms_Rigidbody->collisionDetectionMode, CollisionDetectionMode::ContinuousSpeculative);
  // The player's flag is still set here, so leaving the failed state is enough to release the car.
  race.state = GameState::Normal;  // the continue
  Frames(1);
  EXPECT_FALSE(e.ms_Rigidbody->isKinematic);
  EXPECT_EQ(e.ms_Rigidbody->collisionDetectionMode, CollisionDetectionMode::Discrete);
}

}  // namespace
}  // namespace rl::game::testing
