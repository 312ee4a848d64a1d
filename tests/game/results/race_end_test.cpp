// The end of a race on the race screen: the in-race display closes, a win raises the level and
// starts the slow-motion finish, a loss keeps the level and brings the retry pair, and the
// result panel opens with the prize figures.
#include "results_fixture.h"

#include <gtest/gtest.h>

namespace rl::testing {
namespace {

// Ends races by hand and checks what the race screen, the level numbers, the analytics and the
// interstitials do. Control runs in two steps, as in a real race: Complete settles the outcome,
// moves the level and picks the buttons, and ResultPanelOpener later shows the panel. The order
// matters, because a flag set between the two calls can keep the panel shut. Level and RandomLevel
// are statics, so tests that depend on them set them before the scene is built.
TEST_F(ResultsTest, AWinClosesTheRaceDisplayRaisesTheLevelAndShowsTheCollectButtons) {
  GameManager::Level = 4;
  ResultPanels& results = StartScene();
  hud().TapToPlayHandleEvent();
  int slowMotionStarts = 0, nitroHidden = 0;
  // Both hooks are replaced before Complete runs and only count their calls, so a finish that
  // starts twice would show up as 2. They capture locals by reference and are valid only inside
  // this test.
  results.startSlowMotionFinish = [&] { ++slowMotionStarts; };
  results.hideNitroOffers = [&] { ++nitroHidden; };
  ASSERT_TRUE(shown(hud().upperPanel));

  results.Complete(true);

  EXPECT_FALSE(shown(hud().upperPanel));
  EXPECT_FALSE(shown(hud().speedoMeterArea));
  EXPECT_FALSE(shown(hud().retryButton));
  EXPECT_FALSE(hud().selectedGear()->activeSelf());
  EXPECT_EQ(GameManager::Level, 5);
  ASSERT_EQ(Sent("level_completed").size(), 1u);
  // Level is already 5 at this point, so the event has to carry the value from before the raise.
  EXPECT_EQ(Sent("level_completed")[0].level, 4) << "the level just won";
  EXPECT_TRUE(results.levelCashPanel->activeSelf());
  EXPECT_TRUE(results.watchAdsButton->gameObject().activeSelf());
  EXPECT_TRUE(results.noThanksVictoryButton->gameObject().activeSelf());
  EXPECT_FALSE(results.speedUpTryAgainButton->gameObject().activeSelf());
  EXPECT_EQ(slowMotionStarts, 1);
  EXPECT_EQ(nitroHidden, 1);
  EXPECT_FALSE(shown(hud().victoryPanel)) << "the panel waits for the car to come to rest";
}

TEST_F(ResultsTest, ALossKeepsTheLevelAndShowsTheRetryPair) {
  GameManager::Level = 4;
  ResultPanels& results = StartScene();
  results.Complete(false);
  results.ResultPanelOpener(false);

  EXPECT_EQ(GameManager::Level, 4);
  ASSERT_EQ(Sent("level_failed").size(), 1u);
  EXPECT_EQ(Sent("level_failed")[0].level, 4);
  EXPECT_TRUE(Sent("level_completed").empty());
  EXPECT_TRUE(results.speedUpTryAgainButton->gameObject().activeSelf());
  EXPECT_TRUE(results.noThanksFailedButton->gameObject().activeSelf());
  EXPECT_FALSE(results.watchAdsButton->gameObject().activeSelf());
  EXPECT_FALSE(results.levelCashPanel->activeSelf());
  EXPECT_TRUE(shown(hud().victoryPanel));
  // Frames have to pass here, because the title could be overwritten by its own text after the
  // panel opens; checking at once would miss that.
  Run(0.1);
  EXPECT_EQ(results.resultTitle->text, "YOU LOSE!") << "the title's own text must not bring back the win";
}

// One win against a level table of a given size. With 30 levels, winning 29 leads to level 30,
// which is still in the table, so RandomLevel keeps its 7; winning 30 leads to 31, past the end,
// so it goes back to 0.
struct TableEndCase {
  const char* name;
  int levelWon;
  int levelCount;
  int randomLevelAfter;
};
void PrintTo(const TableEndCase& c, std::ostream* os) {
  *os << c.name;
}

class TableEnd : public ResultsTest, public ::testing::WithParamInterface<TableEndCase> {};

TEST_P(TableEnd, PastTheLastLevelOfTheTableTheRandomLevelStartsAgain) {
  GameManager::Level = GetParam().levelWon;
  // Any start value other than 0 would do; it makes a reset visible.
  GameManager::RandomLevel = 7;
  StartScene(45, GetParam().levelCount).Complete(true);
  EXPECT_EQ(GameManager::RandomLevel, GetParam().randomLevelAfter);
}

INSTANTIATE_TEST_SUITE_P(Levels, TableEnd,
                         ::testing::Values(TableEndCase{"WonBeforeTheLastLevel", 29, 30, 7},
                                           TableEndCase{"WonTheLastLevel", 30, 30, 0},
                                           TableEndCase{"WonPastTheLastLevel", 31, 30, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsTest, TheResultPanelShowsTheLevelMoneyAndItsTriple) {
  GameManager::Level = 2;
  ResultPanels& results = StartScene(45);
  WinAndOpen();
  EXPECT_TRUE(shown(hud().victoryPanel));
  EXPECT_EQ(FirstChildText(*results.levelCashPanel), "45");
  // The button shows the tripled prize, 3 x 45, before anything has been paid.
  EXPECT_EQ(FirstChildText(results.watchAdsButton->gameObject()), "135");
  Run(0.1);
  EXPECT_EQ(results.resultTitle->text, "YOU WIN!");
}

TEST_F(ResultsTest, AnOfferInPlaceOfThePanelKeepsItClosed) {
  ResultPanels& results = StartScene();
  GameManager::LevelStatus = 1;
  results.Complete(true);
  // Set after Complete and before the opener, which then shows neither the panel nor an
  // interstitial, even though it is told the race was won.
  results.isOtherPanelOnComplete = true;
  results.ResultPanelOpener(true);
  EXPECT_FALSE(shown(hud().victoryPanel));
  EXPECT_EQ(network().counts().interstitials, 0);
}

// The remote switch value and the interstitials expected at each of the two places. Each case adds
// up to one, so the switch moves the ad and never doubles or drops it.
struct InterstitialCase {
  const char* name;
  const char* remote;
  int beforePanel;
  int afterCollect;
};
void PrintTo(const InterstitialCase& c, std::ostream* os) {
  *os << c.name;
}

class InterstitialPlace : public ResultsTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialPlace, ComesBeforeThePanelOrAfterCollectingAsTheRemoteSwitchSays) {
  // Both remote values are applied before the scene is built, so they are in place whenever the
  // game reads them.
  Remote("interstitialAdAfterReward", GetParam().remote);
  Remote("ad_interval", "0");  // pacing would hide a second interstitial either way
  GameManager::Level = 3;
  ResultPanels& results = StartScene();
  WinAndOpen();
  Run(0.5);
  EXPECT_EQ(network().counts().interstitials, GetParam().beforePanel);
  // Ends an interstitial that may be showing, so that it does not stand in the way of the collect
  // press.
  network().Close(now);
  Run(0.5);
  results.noThanksVictoryButton->Press();
  Run(1.7);
  // The network's count is a running total, hence the sum: 0 + 1 with the switch on, 1 + 0 with it
  // off. The 1.7 s before it outlast the 1.6 s between collecting and the reload.
  EXPECT_EQ(network().counts().interstitials, GetParam().beforePanel + GetParam().afterCollect);
}

INSTANTIATE_TEST_SUITE_P(Switch, InterstitialPlace,
                         ::testing::Values(InterstitialCase{"AfterCollecting", "true", 0, 1},
                                           InterstitialCase{"BeforeThePanel", "false", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl::testing
