// The cars' part of the automation state, as a script reads it.
#include "game/vehicle/vehicle_automation.h"
#include "car_fixture.h"
#include "platform/app/automation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace rl::game::testing {
namespace {

// Drives cars through their C++ objects and reads them back through the automation paths, so that
// each check compares two views of the same car.
class CarState : public CarTest {
 protected:
  void SetUp() override {
    CarTest::SetUp();
    RegisterVehicleAutomation(engine());
  }
  nlohmann::json At(const char* path) { return engine().automation().Lookup(path); }
  StandInRace race;
};

// With no car the player is null, while the field is still an array, only empty.
TEST_F(CarState, WithoutCarsThePlayerIsNullAndTheFieldEmpty) {
  EXPECT_TRUE(At("player").is_null());
  EXPECT_EQ(At("opponents"), nlohmann::json::array());
}

TEST_F(CarState, ThePlayerAndTheFieldAsTheyDrive) {
  Player& car = SpawnPlayer();
  Enemy& a = SpawnEnemy(4.0f, OpponentRigDef());
  a.myName = "Deniz";
  Enemy& b = SpawnEnemy(-4.0f, OpponentRigDef());
  b.myName = "BOSS Kaan";
  Frames(30);
  race.state = GameState::Normal;
  car.currentGear = 1;
  RunUntil([&] { return car.KMh > 30.0f; }, 10.0);
  EXPECT_EQ(At("player.currentGear"), 1);
  EXPECT_FLOAT_EQ(At("player.KMh").get<float>(), car.KMh);
  // At just over 30 km/h the ratio is just over 30 / 60 = 0.5.
  EXPECT_NEAR(At("player.rawRatio").get<float>(), car.KMh / 60.0f, 1e-4f) << "gear 1 spans 0..60 km/h";
  EXPECT_FLOAT_EQ(At("player.verticalInput").get<float>(), 0.8f);
  EXPECT_EQ(At("player.theEngineIsRunning"), false);
  EXPECT_EQ(At("player.grounded"), nlohmann::json::array({true, true, true, true}));
  EXPECT_GT(At("player.wheelRpm.2").get<float>(), 0.0f);
  // The index follows the spawn order: Deniz was spawned first and is 0.
  EXPECT_EQ(At("opponents.0.name"), "Deniz");
  EXPECT_EQ(At("opponents.1.name"), "BOSS Kaan");
  EXPECT_GE(At("opponents.1.currentGear").get<int>(), 1);
  EXPECT_GT(At("opponents.0.z").get<float>(), 1.0f);
  EXPECT_EQ(At("opponents.0.isCompleteLevel"), false);
  // No frame runs between this change and the lookup, so the state has to be built at the moment
  // it is asked for.
  car.currentGear = 0;
  EXPECT_TRUE(At("player.rawRatio").is_null()) << "neutral has no ratio of its own";
}

}  // namespace
}  // namespace rl::game::testing
