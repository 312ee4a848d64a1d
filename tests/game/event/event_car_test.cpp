// The event car: the main car without its upgrades, oil and overheat, with its own hint, warning,
// rest and defeat rules.
#include "event_car_fixture.h"
#include "game/vehicle/drivetrain.h"

#include <gtest/gtest.h>

namespace rl::game::testing {
namespace {

TEST_F(EventCarTest, GearingThrottleAndMassIgnoreTheUpgradesAndTheBoost) {
  struct Case {
    const char* what;
    int engineUpgrade;
    int tryAgainBoost;
  } cases[] = {{"a new profile", 0, 0}, {"a fully tuned engine", 10, 0}, {"the try-again boost", 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameManager::EngineUpgrade = c.engineUpgrade;
    GameManager::TryAgainBoost = c.tryAgainBoost;
    PlayerEvent& car = SpawnEventCar();
    car._vehicleSettings.vehicleMass = 1500;  // the template's body record does not count
    Frames(1);
    // Gear 1 runs from 0 at a standstill to the red line at 30 × speedOfGear = 60 km/h.
    EXPECT_FLOAT_EQ(RawGearRatio(car._vehicleTorque, 1, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(RawGearRatio(car._vehicleTorque, 1, 60.0f), 1.0f);
    EXPECT_FLOAT_EQ(car.verticalInput, 0.8f);
    EXPECT_FLOAT_EQ(car.ms_Rigidbody->mass, 2000.0f);
    EXPECT_EQ(car.currentGear, 0);
    Object::Destroy(&car.transform().parent()->gameObject());
    Frames(1);
  }
}

TEST_F(EventCarTest, TheHandOverLeavesOnlyTheEventCarDriving) {
  PlayerEvent& car = SpawnEventCar();
  Frames(1);
  EXPECT_EQ(car.GetComponent<Player>(), nullptr);
  EXPECT_EQ(Player::instance, nullptr);
  EXPECT_EQ(PlayerEvent::instance, &car);
  EXPECT_TRUE(car.enabled());
  EXPECT_FLOAT_EQ(car.angularAngleLimit, 0.35f);
}

TEST_F(EventCarTest, ShiftHintsFollowTheTemplatesFlagWithTheFirstLevelsRules) {
  GameManager::Level = 30;  // the main game's level does not pick the event car's rules
  for (bool active : {true, false}) {
    SCOPED_TRACE(active ? "hints on" : "hints off");
    screen.calls.clear();
    PlayerEvent& car = SpawnEventCar();
    car.tutorialActiveInEvent = active;
    Frames(1);
    car.wheelManuelTorque = 0.0f;
    car.currentGear = 2;
    LevelManagerEvent::gameState = GameState::Normal;
    Hold(car, 0.1f, 1.5);  // lugging in gear 2: the down hint of the first levels
    EXPECT_EQ(screen.Count("finger 1"), active ? 1 : 0);
    EXPECT_EQ(screen.Count("caption down"), active ? 1 : 0);
    Object::Destroy(&car.transform().parent()->gameObject());
    Frames(1);
  }
}

TEST_F(EventCarTest, TheOverRevWarningShowsUpToGearFourOnly) {
  GameManager::TransmissionUpgrade = 3;  // the main car would warn up to gear 7
  struct Case {
    int gear;
    bool warned;
  } cases[] = {{3, true}, {4, true}, {5, false}, {6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gear);
    Corvane::Reset();
    PlayerEvent& car = Racing(c.gear);
    Hold(car, 0.95f, 2.5);
    EXPECT_EQ(car.fireControl, c.warned);
    EXPECT_EQ(Sent("user_event_engineFire"), c.warned ? 1 : 0);
    EXPECT_EQ(Sent("user_engineFire"), 0);
    if (c.warned) {
      EXPECT_EQ(Corvane::events().back().level, 6) << "sent with the event level";
    }
    EXPECT_FALSE(car.isEngineBombWorking) << "no overheat countdown in the event";
    Object::Destroy(&car.transform().parent()->gameObject());
    Frames(1);
  }
}

TEST_F(EventCarTest, TheWinnerComesToRestForItsPrizeOnlyBelowTwoKmh) {
  struct Case {
    float kmh;
    bool atRest;
  } cases[] = {{3.0f, false}, {2.1f, false}, {2.0f, true}, {0.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kmh);
    screen.delays.clear();
    PlayerEvent& car = Racing(1);
    car.lastKmh = 180;
    LevelManagerEvent::gameState = GameState::Victory;
    // The speed reading alone: the road's friction would not hold a crawl steady.
    car.ms_Rigidbody = nullptr;
    car.KMh = c.kmh;
    Frames(3);
    EXPECT_EQ(car.isLevelFinish, c.atRest);
    EXPECT_EQ(screen.delays, c.atRest ? std::vector<bool>{true} : std::vector<bool>{});
    if (c.atRest) {
      EXPECT_EQ(car.levelMoney, 28) << "180 km/h without a prize line";
    }
    Object::Destroy(&car.transform().parent()->gameObject());
    Frames(1);
  }
}

TEST_F(EventCarTest, TheOpponentFirstOverTheLineEndsTheRaceAtOnceWithThePlayerSecond) {
  Enemy& opponent = SpawnEnemy(-4.0f);
  opponent.myName = "Snowdrift";
  PlayerEvent& car = Racing(3);
  car.wheelManuelTorque = 1.0f;
  race->enemiesInLevel.push_back(&opponent);
  HoldKmh(car, 90.0f, 0.2);

  race->FailPanelRankSort(opponent);
  EXPECT_EQ(LevelManagerEvent::gameState, GameState::Failed);
  EXPECT_EQ(race->finishSıralaması, (std::vector<std::string>{"Snowdrift", "Ace"}));
  EXPECT_EQ(race->playerFinishIndex, 1);
  EXPECT_TRUE(race->isPlayerFinishLine);
  EXPECT_TRUE(race->enemiesInLevel.empty());
  EXPECT_EQ(static_cast<int>(GameManager::LevelStatus), 0);
  EXPECT_EQ(screen.Count("complete lost"), 1);
  EXPECT_EQ(screen.delays, std::vector<bool>{false});
  for (const Ref<WheelCollider>& wheel : car.wheelColliderList) {
    EXPECT_FLOAT_EQ(wheel->motorTorque, 0.0f);
    EXPECT_FLOAT_EQ(wheel->brakeTorque, 1000.0f);
  }
  // The car stops where it is, and a later crossing of the opponent changes nothing.
  Frames(120);
  EXPECT_LT(car.KMh, 2.0f);
  race->FailPanelRankSort(opponent);
  EXPECT_EQ(race->finishSıralaması.size(), 2u);
  EXPECT_EQ(screen.Count("complete lost"), 1);
}

TEST_F(EventCarTest, AStallIsReportedWithTheEventLevel) {
  PlayerEvent& car = Racing(4);
  Hold(car, -1.0f, 0.5);
  ASSERT_EQ(Sent("user_event_engineStop"), 1);
  EXPECT_EQ(Sent("user_engineStop"), 0);
  for (const AnalyticsEvent& e : Corvane::events()) {
    if (e.type == "user_event_engineStop") {
      EXPECT_EQ(e.level, 6);
    }
  }
}

}  // namespace
}  // namespace rl::game::testing
