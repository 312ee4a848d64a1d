// The oil bar and its more-fuel button, and the two refills, which limit the tank's used seconds
// to 0..1 (at most one second counts as used afterwards, whatever the tank's size).
#include "failure_fixture.h"

#include <gtest/gtest.h>

namespace rl::game::testing {
namespace {

// The rows fit usage + total * (1 - rewardPercentage), limited to 0..1. For example 0.5 + 32 *
// 0.01 = 0.82 stays as it is, while 27 + 32 * 0.5 = 43 becomes 1.
TEST(FailureRefill, TheUsedSecondsAfterARefillAreLimitedToZeroToOne) {
  struct Case {
    float usage, total, rewardPercentage, expected;
  };
  const Case cases[] = {
      {32.01f, 32.0f, 0.7f, 1.0f},  // an empty tank refilled: 1 s used, whatever the reward
      {32.01f, 32.0f, 0.0f, 1.0f}, {32.01f, 32.0f, 1.0f, 1.0f},
      {0.5f, 32.0f, 0.99f, 0.82f},  // a small top-up stays below the limit
      {0.0f, 32.0f, 0.99f, 0.32f}, {0.2f, 32.0f, 1.0f, 0.2f},
      {27.0f, 32.0f, 0.5f, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FailurePanels::RefilledUsage(c.usage, c.total, c.rewardPercentage), c.expected, 1e-5f)
        << c.usage << " of " << c.total << " at " << c.rewardPercentage;
}

class OilTest : public FailureTest {
 protected:
  // Sets the numbers only; the bar and button follow at the next OilProgressShow or refill. Call
  // it after StartRace, since loading the scene replaces the HUD.
  void Tank(float total, float usage) {
    hud().oilTotalTime = total;
    hud().oilUsageTime = usage;
  }
};

TEST_F(OilTest, TheMoreFuelButtonShowsAtTwoTenthsOfTheTankAndHidesAsSoonAsItIsAbove) {
  StartRace();
  GameObject& button = *hud().moreFuelButton;
  struct Step {
    float usage;
    float fill;
    bool shown;
  };
  // The fill is (10 - usage) / 10. Exactly 0.2 already shows the button, and the last step goes
  // back up to 0.21 to check that a shown button is hidden again.
  const Step steps[] = {{7.0f, 0.3f, false}, {8.0f, 0.2f, true}, {9.0f, 0.1f, true}, {7.9f, 0.21f, false}};
  for (const Step& step : steps) {
    Tank(10.0f, step.usage);
    panels().OilProgressShow();
    EXPECT_NEAR(hud().oilProgressBar->fillAmount, step.fill, 1e-5f) << step.usage;
    EXPECT_EQ(button.activeSelf(), step.shown) << step.usage;
  }
}

TEST_F(OilTest, TheBarAndButtonAreThoseOfTheChosenSide) {
  for (const int side : {0, 1}) {
    SCOPED_TRACE(side);
    // Set before StartRace, so that each side is tested on a newly loaded scene.
    Remote("oilPanelLeftOrRight", std::to_string(side));
    StartRace();
    Tank(32.0f, 30.0f);
    panels().OilProgressShow();
    const size_t other = side == 0 ? 1 : 0;
    EXPECT_NEAR(hud().oilProgressBarList[static_cast<size_t>(side)]->fillAmount, 2.0f / 32.0f, 1e-5f);
    EXPECT_TRUE(hud().moreFuelButtonList[static_cast<size_t>(side)]->activeSelf());
    EXPECT_FALSE(hud().moreFuelButtonList[other]->activeSelf());
  }
}

TEST_F(OilTest, TapToPlayShowsTheTanksLevelInOilModeOnly) {
  for (const int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    StartRace();
    GameManager::OfflineOrCooler = mode;
    // A full bar that does not match the tank: mode 1 must leave it at 1, while mode 2 must redraw
    // it as 2 / 32.
    hud().oilProgressBar->fillAmount = 1.0f;
    Tank(32.0f, 30.0f);
    hud().ttpPanel->GetComponent<Button>()->onClick.Invoke();
    EXPECT_NEAR(hud().oilProgressBar->fillAmount, mode == 2 ? 2.0f / 32.0f : 1.0f, 1e-5f);
  }
}

TEST_F(OilTest, AnEmptyTanksContinueLeavesOneSecondUsedWhateverTheRewardPercentage) {
  // A reward of 3 must end at 1 like the rest. Used unlimited it would give 32.01 + 32 * (1 - 3),
  // which is below zero and would end at 0.
  for (const char* reward : {"0", "0.7", "1", "3"}) {
    SCOPED_TRACE(reward);
    Remote("oilRewardPercentage", reward);
    StartRace();
    Fail(false);
    Tank(32.0f, 32.01f);
    // Shows the button first, so that finding it hidden after the continue means something.
    panels().OilProgressShow();
    ASSERT_TRUE(hud().moreFuelButton->activeSelf());

    panels().FuelPanelRewardedTrigger();

    EXPECT_FLOAT_EQ(hud().oilUsageTime, 1.0f);
    EXPECT_NEAR(hud().oilProgressBar->fillAmount, 31.0f / 32.0f, 1e-6f);
    EXPECT_FALSE(hud().moreFuelButton->activeSelf());
  }
}

TEST_F(OilTest, AWatchedMoreFuelVideoUnfreezesTheRaceAndTopsTheTankUp) {
  Remote("oilMoreFuelRewardPercentage", "0.99");
  StartRace();
  Tank(32.0f, 0.5f);
  // Shown by hand because a tank with 0.5 of 32 seconds used is too full for the button to appear
  // by itself.
  hud().moreFuelButton->SetActive(true);

  hud().moreFuelButton->GetComponent<Button>()->onClick.Invoke();
  EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);  // frozen while the video plays
  EXPECT_EQ(EventTypes(), (std::vector<std::string>{"rw_MORE_FUEL_tapped", "user_moreFuel_ads"}));
  // Counts frames because the game time is frozen: Until adds up scaled seconds, so its time limit
  // would never be reached.
  Frames(400);

  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  EXPECT_NEAR(hud().oilUsageTime, 0.82f, 1e-5f);
  EXPECT_FALSE(hud().moreFuelButton->activeSelf());
  EXPECT_TRUE(Sent("rw_MORE_FUEL_completed"));
}

TEST_F(OilTest, AMoreFuelVideoNotWatchedUnfreezesTheRaceAndGrantsNothing) {
  for (const RewardedOutcome outcome : {RewardedOutcome::Skipped, RewardedOutcome::Failed}) {
    SCOPED_TRACE(RewardedOutcomeName(outcome));
    StartRace();
    // 5 of 32 seconds left is about 0.16 of the tank, low enough for the button to show and to
    // stay after a video that grants nothing.
    Tank(32.0f, 27.0f);
    panels().OilProgressShow();
    network().PlanNextRewarded(outcome);

    hud().moreFuelButton->GetComponent<Button>()->onClick.Invoke();
    Frames(400);

    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(hud().oilUsageTime, 27.0f);
    EXPECT_TRUE(hud().moreFuelButton->activeSelf());
  }
}

TEST_F(OilTest, ALowTankToppedUpKeepsTheOneSecondLimitAndHidesTheButton) {
  StartRace();
  Tank(32.0f, 27.0f);
  panels().OilProgressShow();

  // Grants the reward without a video. With 27 seconds used the result is over the limit at any
  // reward share from 0 to 1, so it ends at 1 and the bar at 31 / 32.
  panels().MoreFuelRewardTrigger();

  EXPECT_FLOAT_EQ(hud().oilUsageTime, 1.0f);
  EXPECT_FALSE(hud().moreFuelButton->activeSelf());
}

}  // namespace
}  // namespace rl::game::testing
