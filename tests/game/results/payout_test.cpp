// Collecting the prize: once, or three times for a watched video; the coins fly to the counter,
// the counter counts up, the money is paid exactly once, and the scene reloads into the next race.
#include "results_fixture.h"

#include "game/results/cash_counter.h"

#include <gtest/gtest.h>

namespace rl::testing {
namespace {

// Claims a won race's prize, by a plain collect or by the tripled reward of a video, and also
// drives the coin burst and the counter on their own. A claim moves the money into the static
// GameManager::TotalCoin at once, while the flying coins, the counting label and the scene reload
// follow over later frames, so those are checked after Run. The reload builds new ResultPanels, so
// the reference returned by StartScene is read only before it; later checks go through the
// statics, hud() and ResultPanels::instance.
TEST_F(ResultsTest, CollectingPaysTheLevelMoneyOnceFliesTenCoinsAndStartsTheNextLevel) {
  GameManager::Level = 2;
  GameManager::TotalCoin = 100;
  ResultPanels& results = StartScene(45);
  WinAndOpen();
  const int loadsBefore = sceneLoads;

  results.noThanksVictoryButton->Press();

  EXPECT_EQ(GameManager::TotalCoin, 145);
  EXPECT_EQ(FlyingCoins(), 10);
  EXPECT_FALSE(results.watchAdsButton->interactable);
  EXPECT_FALSE(results.noThanksVictoryButton->interactable);
  ASSERT_EQ(Sent("user_victory_noThanks").size(), 1u);
  EXPECT_EQ(Sent("user_victory_noThanks")[0].params->intVals.at("coin"), 45);
  // Complete has already raised Level from 2 to 3 inside WinAndOpen, so the collect event carries
  // the level to come, unlike level_completed, which carries the level just won.
  EXPECT_EQ(Sent("user_victory_noThanks")[0].level, 3);
  Run(0.3);
  EXPECT_EQ(hud().cashText->text, "145") << "the counter has counted up";

  Run(1.2);
  // By now 0.3 + 1.2 = 1.5 s have passed since the press, just short of the 1.6 s wait.
  EXPECT_EQ(sceneLoads, loadsBefore) << "the coins land first";
  EXPECT_EQ(FlyingCoins(), 0) << "every coin reached the counter";
  Run(0.5);  // 1.6 s, the interstitial request (none to show this soon) and 0.3 s more
  EXPECT_EQ(sceneLoads, loadsBefore + 1);
  ASSERT_NE(ResultPanels::instance, nullptr);
  EXPECT_EQ(GameManager::Level, 3);
  EXPECT_EQ(GameManager::TotalCoin, 145);
  EXPECT_EQ(hud().t_Level->text, "LEVEL 3");
  EXPECT_FALSE(shown(hud().victoryPanel));
  EXPECT_EQ(ResultPanels::instance->claimMultiplier(), 0) << "a fresh race screen";
}

TEST_F(ResultsTest, APrizeOnTopOfTheLargestTotalKeepsTheLargestTotal) {
  // 2147483600 + 65 would be 2147483665, 18 more than an int can hold, so the payment has to stop
  // at 2147483647 instead of overflowing.
  GameManager::TotalCoin = 2147483600;
  ResultPanels& results = StartScene(65);
  WinAndOpen();
  results.noThanksVictoryButton->Press();
  EXPECT_EQ(GameManager::TotalCoin, 2147483647);
  Run(0.3);
  EXPECT_EQ(hud().cashText->text, "2147483647");
}

TEST_F(ResultsTest, WinningAtTheLargestLevelStaysThere) {
  // A win normally adds one to Level; at the largest int there is no next value, so Complete has
  // to leave it as it is.
  GameManager::Level = 2147483647;
  StartScene(45);
  WinAndOpen();
  EXPECT_EQ(GameManager::Level, 2147483647);
}

TEST_F(ResultsTest, EveryWayToPayAgainPaysNothing) {
  GameManager::TotalCoin = 0;
  ResultPanels& results = StartScene(45);
  WinAndOpen();
  // This first call makes the payment. The direct handler calls below do not pass through the
  // buttons, so switching the buttons off is not enough: the panels themselves must refuse a
  // second claim, and a late triple reward must not turn the multiplier from 1 into 3.
  results.NextLevelButtonHandleEvent();
  results.noThanksVictoryButton->Press();
  results.watchAdsButton->Press();
  results.NextLevelButtonHandleEvent();
  results.WatchAdsX3RewardTrigger();
  EXPECT_EQ(GameManager::TotalCoin, 45);
  EXPECT_EQ(results.paidCoins(), 45);
  EXPECT_EQ(results.claimMultiplier(), 1);
  EXPECT_EQ(FlyingCoins(), 10);
  EXPECT_EQ(Sent("user_victory_noThanks").size(), 1u);
  // Long enough to cross the reload, after which only the static total is still read.
  Run(2.5);
  EXPECT_EQ(GameManager::TotalCoin, 45);
}

struct VideoCase {
  const char* name;
  RewardedOutcome outcome;
  // Picks the branch of the test: true expects the tripled payment and a reload, false an
  // unchanged total and buttons that work again.
  bool pays;
};
void PrintTo(const VideoCase& c, std::ostream* os) {
  *os << c.name;
}

class TripleCollect : public ResultsTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(TripleCollect, PaysThreeTimesOnlyForAWatchedVideo) {
  GameManager::Level = 6;
  GameManager::TotalCoin = 10;
  ResultPanels& results = StartScene(45);
  WinAndOpen();
  // Set before the press, because the tap is what starts the video.
  network().settings.rewarded = GetParam().outcome;
  const int loadsBefore = sceneLoads;

  results.watchAdsButton->Press();
  ASSERT_EQ(Sent("user_collect_ads_x3").size(), 1u) << "sent when tapped, whatever the video does";
  EXPECT_EQ(Sent("user_collect_ads_x3")[0].params->intVals.at("coin"), 45);
  Run(6.0);  // the video plays to its end, or is skipped, or fails

  if (GetParam().pays) {
    EXPECT_EQ(GameManager::TotalCoin, 10 + 135);
    EXPECT_EQ(results.claimMultiplier(), 3);
    // The reward arrived within the 6 s but less than 1.6 s before their end, so 1.7 s more is
    // sure to cross the reload.
    EXPECT_EQ(sceneLoads, loadsBefore) << "1.6 s after the reward";
    EXPECT_FALSE(results.noThanksVictoryButton->interactable);
    Run(1.7);
    EXPECT_EQ(sceneLoads, loadsBefore + 1);
    EXPECT_EQ(GameManager::Level, 7);
    EXPECT_EQ(network().counts().interstitials, 0) << "no interstitial after a video";
  } else {
    EXPECT_EQ(GameManager::TotalCoin, 10);
    EXPECT_TRUE(results.watchAdsButton->interactable);
    EXPECT_TRUE(results.noThanksVictoryButton->interactable);
    EXPECT_TRUE(shown(hud().victoryPanel));
    Run(2.0);
    EXPECT_EQ(sceneLoads, loadsBefore);
    // A video that gave no reward must not use up the claim: the plain collect still takes the
    // total from 10 to 55.
    results.noThanksVictoryButton->Press();
    EXPECT_EQ(GameManager::TotalCoin, 10 + 45) << "collecting once still works";
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, TripleCollect,
                         ::testing::Values(VideoCase{"Finished", RewardedOutcome::Finished, true},
                                           VideoCase{"Skipped", RewardedOutcome::Skipped, false},
                                           VideoCase{"Failed", RewardedOutcome::Failed, false},
                                           VideoCase{"Unavailable", RewardedOutcome::Unavailable, false}),
                         [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

TEST_F(ResultsTest, TheTripleRewardFliesThirtyFourCoins) {
  ResultPanels& results = StartScene(45);
  WinAndOpen();
  // Grants the reward directly, without a video: 3 x 45 = 135 is paid, yet 34 coins fly, not three
  // times the 10 of a plain collect.
  results.WatchAdsX3RewardTrigger();
  EXPECT_EQ(FlyingCoins(), 34);
  EXPECT_EQ(results.paidCoins(), 135);
}

TEST_F(ResultsTest, CoinsBurstOutOfThePrizeThenLandOnTheCounter) {
  ResultPanels& results = StartScene(45);
  WinAndOpen();
  // The pose is synced before position() is read, and the point is kept for comparison with the
  // coins later.
  results.startRect->SyncPose();
  const Vector3 start = results.startRect->position();
  results.SendImage(6);
  std::vector<Transform*> coins;
  for (auto& object : world().objects())
    if (object && object->name == "FlyingCoin") coins.push_back(&object->transform());
  ASSERT_EQ(coins.size(), 6u);
  for (Transform* coin : coins) {
    EXPECT_NEAR(coin->position().x, start.x, 0.01f);
    EXPECT_NEAR(coin->position().y, start.y, 0.01f);
    EXPECT_EQ(coin->parent(), &hud().transform()) << "on the race canvas, above the panels";
  }
  // The coins must outlive this second, since the raw pointers are read again below; after the
  // next 0.55 s they are gone and the pointers must not be used.
  Run(1.0);
  // The burst ends within 3 x 110 canvas pixels of the prize, in screen pixels.
  for (Transform* coin : coins) EXPECT_LE(glm::length(Vector2(coin->position() - start)), 330.0f + 0.5f);
  Run(0.55);
  EXPECT_EQ(FlyingCoins(), 0);
}

TEST_F(ResultsTest, TheCounterCountsFromTheNumberItShowsToTheCoins) {
  StartScene();
  Text& counter = *hud().cashText;
  GameManager::TotalCoin = 500;
  // The label deliberately disagrees with the total, which shows that counting starts from the
  // text on screen: 200 here, then up to 500, with the label enlarged on the way and back at scale
  // 1 at the end.
  counter.text = "200";
  game::CashTextAnimate(counter);
  Run(0.1);
  const int halfway = std::stoi(counter.text);
  EXPECT_GT(halfway, 200);
  EXPECT_LT(halfway, 500);
  EXPECT_GT(counter.transform().localScale.x, 1.0f);
  Run(0.6);
  EXPECT_EQ(counter.text, "500");
  EXPECT_FLOAT_EQ(counter.transform().localScale.x, 1.0f);

  GameManager::TotalCoin = 80;
  counter.text = "not a number";
  game::CashTextAnimate(counter);
  Run(0.7);
  EXPECT_EQ(counter.text, "80") << "a label without a number counts from 0";
}

}  // namespace
}  // namespace rl::testing
