// The continues after an explosion and after an empty tank: their steps in order, what each one
// leaves alone, the nitro button of the continued race, and the continue video's outcomes.
#include "failure_fixture.h"

#include "game/controls/small_circle.h"
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

namespace rl::game::testing {
namespace {

// Checks both continues by what they do and in which order. Every test loads the race, fails it
// with Fail, then calls a panel's reward trigger directly or taps its video button. The order is
// read through Watch: a long pending tween on the car, the camera or the hand writes a log entry
// when the continue stops it, along with the state at that moment. A flag in an entry therefore
// means that step had already been done, and a missing flag that it was still to come.
class ContinueTest : public FailureTest {
 protected:
  /// Notes `name` in `log`, with what `look` saw, when the tweens of `target` are stopped.
  void Watch(const Object* target, std::string name, std::function<std::string()> look = nullptr) {
    // The delay is far longer than a test runs, so an entry can only come from the tweens being
    // stopped, not from the delay running out. `look` is called at that moment, not when the watch
    // is set.
    Tweens::DelayedCall(TweenTarget(target), 100.0f,
                        [this, name, look] { log.push_back(look ? name + look() : name); });
  }
  void WatchCarCameraAndHand() {
    Watch(&car(), "car", [this] {
      return std::string(LevelManager::gameState == GameState::Normal ? " normal" : "") +
             (car().theEngineIsRunning && car().enableEngineSound ? " running" : "") +
             (!car().ms_Rigidbody->isKinematic ? " dynamic" : "") +
             (car().ms_Rigidbody->collisionDetectionMode == CollisionDetectionMode::Discrete ? " discrete" : "");
    });
    Watch(Camera::main(), "camera", [this] { return Active(panels().freeGameplayNitroButton) ? " nitro" : ""; });
    Watch(ShiftKnob::instance->tutorialParmak.get(), "hand");
  }

  std::vector<std::string> log;
};

TEST_F(ContinueTest, AfterAnExplosionTheRaceGoesOnInTheGivenOrder) {
  // SetUp puts the game at level 2, so a start level of 2 is just reached and the free nitro
  // button can appear. Without it the camera's entry could not read " nitro".
  Remote("nitroActivateLevel", "2");
  StartRace();
  Fail(true);
  // Taken before the continue, and checked below before another frame runs, while the flame is
  // only marked for destruction.
  GameObject* flame = car().smokePartic.get();
  WatchCarCameraAndHand();
  Run(1.0);

  panels().ExplodePanelRewardedTrigger();

  // The car's entry proves that the race state, engine and rigidbody were restored before its
  // tweens were stopped. The free nitro button was shown before the camera's were.
  EXPECT_EQ(log, (std::vector<std::string>{"car normal running dynamic discrete", "camera nitro", "hand"}));
  EXPECT_TRUE(flame->pendingDestroy());
  EXPECT_TRUE(car().playerStartCheckWorking);
  EXPECT_FALSE(Active(panels().explodePanel));
  EXPECT_FALSE(Active(panels().explodeTryAgainButton));
  EXPECT_TRUE(Active(hud().selectedGear()));
  EXPECT_TRUE(Active(hud().speedoMeterArea));
  EXPECT_TRUE(Active(hud().retryButton));
  EXPECT_EQ(ShiftKnob::instance->currentSmallCircle.get(), ShiftKnob::instance->startingSmallCircle.get());
  // The hand fades out over time, so its alpha is read a quarter of a second later.
  Run(0.25);
  EXPECT_FLOAT_EQ(ShiftKnob::instance->tutorialParmak->color.a, 0.0f);
  EXPECT_EQ(loads, 0);
}

TEST_F(ContinueTest, AfterAnEmptyTankTheTankIsRefilledBeforeTheCarDrivesAgain) {
  Remote("nitroActivateLevel", "2");
  StartRace();
  Fail(false);
  // 32.01 of 32 seconds used is a tank just past empty. The refill limits this to exactly 1, which
  // lets the watch below compare for equality.
  hud().oilTotalTime = 32.0f;
  hud().oilUsageTime = 32.01f;
  Watch(&car(), "car", [this] {
    return std::string(car().fuelOver || car().fuelPanelOpened ? " dry" : "") +
           (hud().oilUsageTime == 1.0f ? " refilled" : "") +
           (Active(panels().freeGameplayNitroButton) ? " nitro" : "") +
           (car().wheelManuelTorque == 1.2f ? " strong" : "");
  });
  Watch(Camera::main(), "camera", [this] { return car().wheelManuelTorque == 1.2f ? " strong" : ""; });
  Watch(ShiftKnob::instance->tutorialParmak.get(), "hand");

  panels().FuelPanelRewardedTrigger();

  // The missing " dry" shows both fuel flags cleared by the time the car's tweens stop. The torque
  // is still the old one there and is 1.2 by the time the camera's stop, so it is raised between
  // the two.
  EXPECT_EQ(log, (std::vector<std::string>{"car refilled nitro", "camera strong", "hand"}));
  EXPECT_EQ(LevelManager::gameState, GameState::Normal);
  EXPECT_FALSE(Active(panels().fuelPanel));
  EXPECT_TRUE(Active(hud().retryButton));
  EXPECT_TRUE(car().theEngineIsRunning);
  EXPECT_FALSE(car().ms_Rigidbody->isKinematic);
  EXPECT_FALSE(car().playerStartCheckWorking);
  // Entry 1 of the lever's slots: gear 1 in easy tap drive.
  EXPECT_EQ(ShiftKnob::instance->currentSmallCircle.get(), ShiftKnob::instance->ListSlot(1));
}

TEST_F(ContinueTest, EachContinueLeavesTheOtherFailuresStateAlone) {
  StartRace();
  Fail(true);
  // Fail(true) sets none of the fuel state, so it is put in by hand with values the fuel continue
  // would change: both flags, a torque other than 1.2 and a usage other than 1.
  car().fuelOver = car().fuelPanelOpened = true;
  car().wheelManuelTorque = 1.0f;
  hud().oilTotalTime = 32.0f;
  hud().oilUsageTime = 5.0f;
  panels().ExplodePanelRewardedTrigger();
  EXPECT_TRUE(car().fuelOver);
  EXPECT_TRUE(car().fuelPanelOpened);
  EXPECT_FLOAT_EQ(car().wheelManuelTorque, 1.0f);
  EXPECT_FLOAT_EQ(hud().oilUsageTime, 5.0f);

  StartRace();
  Fail(false);
  // An empty tank puts no flame on the car, so one is added to show that the fuel continue does
  // not remove it.
  GameObject* effect = GameObject::Create("FlameStreamLong", &car().transform());
  car().smokePartic = effect;
  panels().FuelPanelRewardedTrigger();
  EXPECT_FALSE(effect->pendingDestroy());
}

TEST_F(ContinueTest, AfterAnExplosionTapDrivesAreInGearOneAtOnceAndTheOthersRunTheStartCheck) {
  struct Case {
    const char* key;  // the drive mode's remote key, or null for drag drive
    int mode;
  };
  const Case cases[] = {
      {nullptr, 0}, {"driveModeEasy_tapDrive", 1}, {"driveModeM_swipeDrive", 2}, {"driveModeM_tapDrive", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Clears the previous case's drive mode keys. It also drops the ad interval from SetUp, which
    // is why that is applied again.
    RemoteConfig::GetInstance().Reset();
    Remote("ad_interval", "0");
    Remote("driveModeEasy_tapDrive", c.mode == 1 ? "true" : "false");
    if (c.key && c.mode != 1) Remote(c.key, "true");
    StartRace();
    // Stops here if the keys chose another mode, because the checks below depend on it.
    ASSERT_EQ(GameManager::DriveMode, c.mode);
    Fail(true);
    panels().ExplodePanelRewardedTrigger();

    // Modes 0 and 1 stay in gear 0 and run the start check. Modes 2 and 3 are put in gear 1 and
    // skip it.
    EXPECT_EQ(car().playerStartCheckWorking, c.mode <= 1);
    EXPECT_EQ(car().currentGear, c.mode > 1 ? 1 : 0);
  }
}

TEST_F(ContinueTest, TheContinuedRaceOffersTheFreeNitroUntilNitroHasBeenUsed) {
  struct Case {
    const char* from;  // "nitroActivateLevel"
    int level;
    int usages;
    bool gameplay, free;
  };
  // The start level is inclusive (6 at level 6 offers the button) and 0 turns both buttons off,
  // even at level 6. Past the start level, any use of nitro swaps the free button for the normal
  // one.
  const Case cases[] = {
      {"5", 6, 0, false, true},  {"5", 6, 2, true, false},  {"6", 6, 0, false, true},
      {"5", 4, 0, false, false}, {"0", 6, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("from ") + c.from + " at level " + std::to_string(c.level));
    Remote("nitroActivateLevel", c.from);
    GameManager::Level = c.level;
    GameManager::NitroUsageCount = c.usages;
    StartRace();
    Fail(true);
    panels().ExplodePanelRewardedTrigger();
    EXPECT_EQ(Active(panels().gameplayNitroButton), c.gameplay);
    EXPECT_EQ(Active(panels().freeGameplayNitroButton), c.free);
  }
}

TEST_F(ContinueTest, TheContinueVideosOutcomeDecidesBetweenGoingOnAndReloading) {
  struct Case {
    RewardedOutcome outcome;
    bool explosion;
  };
  const Case cases[] = {{RewardedOutcome::Finished, true},  {RewardedOutcome::Skipped, true},
                        {RewardedOutcome::Failed, true},    {RewardedOutcome::Unavailable, true},
                        {RewardedOutcome::Finished, false}, {RewardedOutcome::Skipped, false},
                        {RewardedOutcome::Failed, false},   {RewardedOutcome::Unavailable, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(RewardedOutcomeName(c.outcome)) + (c.explosion ? " explosion" : " empty tank"));
    Corvane::Reset();
    StartRace();
    Fail(c.explosion);
    // A give-up sets this to 0, so a 1 left at the end shows that no outcome was counted as giving
    // up.
    GameManager::LevelStatus = 1;
    network().PlanNextRewarded(c.outcome);
    const std::string purpose = c.explosion ? "CONTINUE" : "CONTINUE_FUEL";

    (c.explosion ? panels().explodeRewardedButton : panels().fuelRewardedButton)->onClick.Invoke();
    // An unavailable video brings neither a reload nor a running race, so that case waits the full
    // 10 seconds and its checks also cover the time after the countdown.
    Until([&] { return loads > 0 || LevelManager::gameState == GameState::Normal; }, 10.0);

    const std::string tapped = c.explosion ? "user_continue_ads_speed_up" : "user_continue_ads_fuel";
    EXPECT_TRUE(Sent("rw_" + purpose + "_tapped"));
    EXPECT_EQ(Count(tapped), 1);
    // Even the outcomes that reload send no failed-level event and show no interstitial, unlike
    // the try-again link.
    EXPECT_FALSE(Sent("level_failed"));
    EXPECT_FALSE(Sent("int_ad_impression"));
    EXPECT_EQ(GameManager::LevelStatus, 1);
    const std::string skippedEvent = c.explosion ? "user_exploded_skippedReward" : "user_fuel_skippedReward";
    switch (c.outcome) {
      case RewardedOutcome::Finished:
        EXPECT_EQ(loads, 0);
        EXPECT_EQ(LevelManager::gameState, GameState::Normal);
        EXPECT_TRUE(Sent("rw_" + purpose + "_completed"));
        break;
      case RewardedOutcome::Skipped:
      case RewardedOutcome::Failed:
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(Count(skippedEvent), 1);
        break;
      case RewardedOutcome::Unavailable:
        // Nothing changes: the panel stays open and the player can still give up later.
        EXPECT_EQ(loads, 0);
        EXPECT_EQ(LevelManager::gameState, GameState::Failed);
        EXPECT_TRUE(Active(c.explosion ? panels().explodePanel : panels().fuelPanel));
        EXPECT_FALSE(Sent(skippedEvent));
        break;
    }
  }
}

}  // namespace
}  // namespace rl::game::testing
