// Interstitial pacing: the level gate, the strict time gate on real time since launch, the
// layer's readiness, the level interval, and the values the profile keeps across launches.
#include "ad_fixture.h"

#include <gtest/gtest.h>

namespace rl::game {
namespace {

using testing::AdTest;

// One request for an interstitial, with everything that decides it: the level, the real time, what
// the profile remembers and the remote settings.
struct PacingCase {
  const char* name;
  int level;
  double secondsSinceLaunch;
  int storedLevel;   // LastIntersititalShowLevel before the request (the absent key reads 1)
  float storedTime;  // LastIntersititalShowTime before the request
  std::vector<std::pair<const char*, const char*>> remote;
  bool shown;
};
void PrintTo(const PacingCase& c, std::ostream* os) {
  *os << c.name;
}

class Pacing : public AdTest, public ::testing::WithParamInterface<PacingCase> {};

// Remote and stored values are set before the controller is created, since it reads its settings
// then. A granted request stores the current level at once and sends one impression; a refused one
// leaves the stored level alone and sends nothing.
TEST_P(Pacing, DecidesWhetherAnInterstitialShows) {
  const PacingCase& c = GetParam();
  for (const auto& [key, value] : c.remote) Remote(key, value);
  GameManager::Level = c.level;
  GameManager::LastIntersititalShowLevel = c.storedLevel;
  GameManager::LastIntersititalShowTime = c.storedTime;
  AdManager& manager = CreateAdManager();
  RunTo(c.secondsSinceLaunch);
  manager.ShowInterstitial(true);

  EXPECT_EQ(network().showing().has_value(), c.shown);
  EXPECT_EQ(GameManager::LastIntersititalShowLevel, c.shown ? c.level : c.storedLevel);
  EXPECT_EQ(EventTypes(), c.shown ? std::vector<std::string>{"int_ad_impression"} : std::vector<std::string>{});
}

// The time gate is strict: 130 - 100 = 30 is refused and 130.5 - 100 = 30.5 passes. So is the
// start level, where 3 is refused with a limit of 3 and 4 passes. The level interval is inclusive:
// with a value of 2, 6 - 5 = 1 is too few and 7 - 5 = 2 is enough. The times are multiples of one
// half, which floating point holds exactly, so the boundary cases are reliable.
INSTANTIATE_TEST_SUITE_P(
    Table, Pacing,
    ::testing::Values(PacingCase{"LevelOneNeverWithTheDefaults", 1, 500.0, 1, 0.0f, {}, false},
                      PacingCase{"FreshInstallAtLevelTwoBefore30s", 2, 29.5, 1, 0.0f, {}, false},
                      PacingCase{"FreshInstallAtLevelTwoAtExactly30s", 2, 30.0, 1, 0.0f, {}, false},
                      PacingCase{"FreshInstallAtLevelTwoAfter30s", 2, 30.5, 1, 0.0f, {}, true},
                      PacingCase{"IntervalFromTheStoredTime", 5, 130.0, 4, 100.0f, {}, false},
                      PacingCase{"IntervalFromTheStoredTimeOver", 5, 130.5, 4, 100.0f, {}, true},
                      PacingCase{"RemoteInterval", 5, 50.0, 4, 0.0f, {{"ad_interval", "60"}}, false},
                      PacingCase{"LevelIntervalTwoOneLevelOn", 6, 100.0, 5, 0.0f, {{"ad_level_interval", "2"}}, false},
                      PacingCase{"LevelIntervalTwoTwoLevelsOn", 7, 100.0, 5, 0.0f, {{"ad_level_interval", "2"}}, true},
                      PacingCase{"AtTheStartLevel", 3, 100.0, 1, 0.0f, {{"interstitial_start_level", "3"}}, false},
                      PacingCase{"AboveTheStartLevel", 4, 100.0, 1, 0.0f, {{"interstitial_start_level", "3"}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdTest, NoInterstitialWhileTheLayerHasNoneReadyAndNothingChanges) {
  GameManager::Level = 4;
  AdManager& manager = CreateAdManager();
  // The fill is switched off before real time moves on, while nothing has loaded yet. Level 4 and
  // 100 seconds would pass both other gates, which leaves readiness as the only reason to refuse.
  network().settings.interstitialFill = false;
  RunTo(100.0);
  manager.ShowInterstitial(true);
  EXPECT_FALSE(network().showing());
  EXPECT_TRUE(EventTypes().empty());
  EXPECT_EQ(GameManager::LastIntersititalShowLevel, 1);
  EXPECT_EQ(GameManager::LastIntersititalShowTime, 0.0f);
}

// Level and time would both allow an interstitial here, so the refusal comes from test mode alone.
TEST_F(AdTest, NoInterstitialInTestMode) {
  GameManager::Level = 4;
  AdManager& manager = CreateAdManager(/*editorBuild=*/true);
  RunTo(100.0);
  manager.ShowInterstitial(true);
  EXPECT_FALSE(network().showing());
  EXPECT_TRUE(EventTypes().empty());
}

TEST_F(AdTest, TheImpressionNamesThePreviousLevelWhenAsked) {
  GameManager::Level = 8;
  AdManager& manager = CreateAdManager();
  RunTo(31.0);
  manager.ShowInterstitial(false);
  // The first video ends at 36, so 64 seconds have passed at 100. The level has not changed, but
  // the default level interval of 0 permits another one at the same level.
  RunTo(100.0);
  manager.ShowInterstitial(true);
  ASSERT_EQ(Corvane::events().size(), 2u);
  EXPECT_EQ(Corvane::events()[0].level, 8);
  EXPECT_EQ(Corvane::events()[1].level, 7);
}

TEST_F(AdTest, TimeRunsOnRealSecondsNotOnTheFrozenGame) {
  GameManager::Level = 2;
  AdManager& manager = CreateAdManager();
  // The game is frozen after the controller exists, because its creation writes the time scale
  // itself and would undo an earlier freeze.
  Time::timeScale = 0.0f;
  RunTo(31.0);
  EXPECT_LT(Time::time, 1.0f);
  manager.ShowInterstitial(true);
  EXPECT_TRUE(network().showing());
}

TEST_F(AdTest, TheTimeIsStoredWhenTheInterstitialHasBeenShownAndHoldsTheNextOneBack) {
  GameManager::Level = 2;
  AdManager& manager = CreateAdManager();
  RunTo(31.0);
  manager.ShowInterstitial(true);
  EXPECT_EQ(GameManager::LastIntersititalShowTime, 0.0f) << "not before the network reports it shown";
  RunTo(31.0 + network().settings.playSeconds);
  EXPECT_FLOAT_EQ(GameManager::LastIntersititalShowTime, 36.0f);
  EXPECT_FLOAT_EQ(manager.mLastAdShowedTime, 36.0f);
  // The interval counts from the end of the video and not from the request: 66 - 36 = 30 is still
  // refused, and 66.5 - 36 = 30.5 passes.
  RunTo(66.0);
  manager.ShowInterstitial(true);
  EXPECT_FALSE(network().showing());
  RunTo(66.5);
  manager.ShowInterstitial(true);
  EXPECT_TRUE(network().showing());
}

// Both formats share one stored time. The rewarded video ends at 45, so an interstitial is refused
// at 75 and granted at 75.5.
TEST_F(AdTest, AFinishedRewardedVideoHoldsTheNextInterstitialBack) {
  GameManager::Level = 3;
  AdManager& manager = CreateAdManager();
  RunTo(40.0);
  manager.ShowRewarded(AdManager::RewardedAdsType::CLAIMX3);
  RunTo(40.0 + network().settings.playSeconds);
  EXPECT_FLOAT_EQ(GameManager::LastIntersititalShowTime, 45.0f);
  RunTo(75.0);
  manager.ShowInterstitial(true);
  EXPECT_FALSE(network().showing());
  RunTo(75.5);
  manager.ShowInterstitial(true);
  EXPECT_TRUE(network().showing());
}

class PacingAcrossLaunches : public AdTest {
 protected:
  void SetUp() override {
    // The base SetUp builds the store from this field, so it has to be set first. Reopening needs
    // values that are kept on disk.
    storeKind = ScopedPreferenceStore::Kind::TemporaryDirectory;
    AdTest::SetUp();
  }
};

// The stored time is compared as it stands with the clock of the new launch, although that clock
// began again at 0. With 900 stored, nothing shows until real time passes 930, so 930.0 is refused
// and 930.5 passes.
TEST_F(PacingAcrossLaunches, ATimeStoredLateInThePreviousRunHoldsInterstitialsBackInTheNext) {
  GameManager::Level = 6;
  GameManager::LastIntersititalShowLevel = 5;
  GameManager::LastIntersititalShowTime = 900.0f;
  prefs_->Reopen();  // a new launch: real time starts again from 0
  AdManager& manager = CreateAdManager();
  RunTo(930.0);
  manager.ShowInterstitial(true);
  EXPECT_FALSE(network().showing());
  RunTo(930.5);
  manager.ShowInterstitial(true);
  EXPECT_TRUE(network().showing());
  prefs_->Reopen();
  EXPECT_EQ(GameManager::LastIntersititalShowLevel, 6) << "the stored level survives the next launch too";
}

}  // namespace
}  // namespace rl::game
