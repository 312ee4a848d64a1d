// Cars on a flat road with real physics: gear 1 held, a driver shifting at ratio 0.9, an opponent.
#include "car_fixture.h"
#include "game/core/game_manager.h"
#include "game/vehicle/drivetrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace rl::game::testing {
namespace {

class RaceScenario : public CarTest {
 protected:
  /// Tilt and roll stay small: the car keeps its wheels on the road.
  static void ExpectUpright(const Transform& body, const char* when) {
    const Vector3 up = body.up();
    EXPECT_GT(up.y, 0.95f) << when;
  }
  /// The driven wheels roll with the road, give or take a sane slip.
  static void ExpectSaneSpin(const Player& car, const char* when) {
    const float roadMs = car.KMh / 3.6f;
    for (const Ref<WheelCollider>& w : car.wheelColliderList) {
      const float rimMs = w->rpm() * 2.0f * 3.14159265f / 60.0f * w->radius;
      EXPECT_NEAR(rimMs, roadMs, 1.0f + 0.15f * roadMs) << when;
    }
  }
  StandInRace race;
};

TEST_F(RaceScenario, HeldInFirstGearThePlayerReachesTheRedLineAndLevelsOff) {
  Player& car = SpawnPlayer();
  Frames(30);  // settle on the springs
  race.state = GameState::Normal;
  car.currentGear = 1;
  RunUntil([] { return false; }, 25.0);
  EXPECT_GT(car.oran, 0.95f);
  const float settled = car.KMh;
  EXPECT_GT(settled, 60.0f);
  // Gear 1's curve ends at 35 curve units (70 km/h); the car must not pull past it.
  EXPECT_LT(settled, 70.0f);
  RunUntil([] { return false; }, 5.0);
  EXPECT_NEAR(car.KMh, settled, 1.0f) << "levelled off";
  ExpectUpright(car.transform(), "held in gear 1");
  ExpectSaneSpin(car, "held in gear 1");
}

TEST_F(RaceScenario, ShiftingAtRatioPointNineReachesTheTopGear) {
  Player& car = SpawnPlayer();
  Frames(30);
  race.state = GameState::Normal;
  car.currentGear = 1;
  const int top = GameManager::TransmissionUpgrade + 5;
  double t = 0.0, to100 = -1.0, toTop = -1.0;
  float topKmh = 0.0f;
  while (t < 60.0) {
    if (car.currentGear < top && RawGearRatio(car._vehicleTorque, car.currentGear, car.KMh) >= 0.9f) {
      ++car.currentGear;
      if (car.currentGear == top) toTop = t;
    }
    Frames(1);
    t += 1.0 / 60.0;
    if (to100 < 0 && car.KMh >= 100.0f) to100 = t;
    topKmh = std::max(topKmh, car.KMh);
    if (std::fmod(t, 2.0) < 1.0 / 60.0) {
      ExpectUpright(car.transform(), "shifting");
      ExpectSaneSpin(car, "shifting");
    }
  }
  EXPECT_EQ(car.currentGear, top);
  EXPECT_GT(toTop, 0.0);
  EXPECT_GT(to100, 0.0);
  EXPECT_LT(to100, 10.0) << "0-100 km/h";
  EXPECT_GT(topKmh, 140.0f);
  RecordProperty("zeroToHundredSeconds", std::to_string(to100));
  RecordProperty("topSpeedKmh", std::to_string(topKmh));
  std::printf("0-100 km/h %.2f s, top gear after %.2f s, top speed %.1f km/h in gear %d\n", to100, toTop, topKmh, top);
}

TEST_F(RaceScenario, AnOpponentOnItsOwnReachesItsTopGear) {
  Enemy& opponent = SpawnEnemy(0.0f, OpponentRigDef());
  Frames(30);
  race.state = GameState::Normal;
  const double t = RunUntil([&] { return opponent.currentGear == opponent._vehicleTorque.numberOfGears; }, 60.0);
  EXPECT_EQ(opponent.currentGear, opponent._vehicleTorque.numberOfGears)
      << "after " << t << " s at " << opponent.KMh << " km/h";
  std::printf("opponent in gear %d after %.2f s at %.1f km/h\n", opponent.currentGear, t, opponent.KMh);
}

TEST_F(RaceScenario, AStrongerOpponentCrossesTheFinishSooner) {
  // The spawner's two levers, gear ratio and engine torque, as a weak and a strong start slot.
  struct Tuning {
    float speedOfGear, engineTorque;
  } tunings[] = {{1.5f, 3.0f}, {1.8f, 4.0f}};
  GameObject* line = GameObject::Create("FinishLine");
  line->tag = "Finish";
  line->transform().SetPosition(Vector3(0.0f, 1.0f, 400.0f));
  line->AddComponent<BoxCollider>(Vector3(30.0f, 4.0f, 4.0f))->isTrigger = true;
  std::vector<Enemy*> field;
  for (int i = 0; i < 2; ++i) {
    Enemy& e = SpawnEnemy(-3.0f + 6.0f * static_cast<float>(i), OpponentRigDef());
    e.myName = i == 0 ? "weak" : "strong";
    e._vehicleTorque.speedOfGear = tunings[i].speedOfGear;
    e._vehicleTorque.engineTorque = tunings[i].engineTorque;
    field.push_back(&e);
  }
  Frames(30);
  race.state = GameState::Normal;
  double finished[2] = {-1.0, -1.0};
  double t = 0.0;
  while (t < 60.0 && (finished[0] < 0 || finished[1] < 0)) {
    Frames(1);
    t += 1.0 / 60.0;
    for (int i = 0; i < 2; ++i)
      if (finished[i] < 0 && field[i]->isCompleteLevel) finished[i] = t;
  }
  EXPECT_EQ(race.finishOrder, (std::vector<std::string>{"strong", "weak"}));
  // 400 m from a standing start: no faster than at the top gear's peak all the way, and not
  // crawling either.
  for (int i = 0; i < 2; ++i) {
    EXPECT_GT(finished[i], 400.0 / (135.0 / 3.6)) << field[i]->myName;
    EXPECT_LT(finished[i], 25.0) << field[i]->myName;
  }
  std::printf("400 m: weak opponent %.2f s, strong %.2f s\n", finished[0], finished[1]);
}

}  // namespace
}  // namespace rl::game::testing
