// The ad controller's creation and scene start, the banner with its placeholder and focus
// changes, the network's events in analytics, and a controller replaced by the next scene's.
#include "ad_fixture.h"

#include "game/ads/ads_automation.h"
#include "platform/app/automation.h"

#include "platform/scene/screen.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>

namespace rl::game {
namespace {

using testing::AdTest;

// The remote values go in before the controller exists because it reads them while it is created;
// set later, they would leave the defaults in its fields.
TEST_F(AdTest, CreationReadsTheRemoteValuesAndStartsTheLayerWithTheGamesAdUnits) {
  Remote("time_scale", "0.8");
  Remote("is_banner_active", "false");
  Remote("ad_interval", "45");
  Remote("interstitial_start_level", "3");
  Remote("show_int_after_fail", "false");
  Remote("ad_level_interval", "2");
  AdManager& manager = CreateAdManager();
  EXPECT_EQ(AdManager::Instance, &manager);
  EXPECT_FLOAT_EQ(Time::timeScale, 0.8f);
  EXPECT_FALSE(manager.bannerActive);
  EXPECT_EQ(manager.adInterval, 45);
  EXPECT_EQ(manager.interstitialStartLevel, 3);
  EXPECT_FALSE(manager.ShowInterstitialFail);
  EXPECT_EQ(manager.adLevelInterval, 2);
  // The wish for a banner is separate from the remote switch. SetUp clears the flag, so true here
  // was set by this controller's start, although is_banner_active is false.
  EXPECT_TRUE(AdManager::mIsBannerNeedsToOpen);
  ASSERT_TRUE(network().started());
  // Only the shape of an ad unit is checked, 32 lowercase hex digits, so the units can be
  // exchanged without touching the test. Each format must have exactly one.
  const std::regex unit("[0-9a-f]{32}");
  for (const auto* units : {&network().bannerUnits(), &network().interstitialUnits(), &network().rewardedUnits()}) {
    ASSERT_EQ(units->size(), 1u);
    EXPECT_TRUE(std::regex_match(units->front(), unit)) << units->front();
  }
  EXPECT_TRUE(manager._rewardedRichMediaAdUnits.empty());
}

// These defaults carry the pacing tests: with a start level of 1, an interval of 30 seconds and a
// level interval of 0, the first interstitial is possible at level 2 after more than 30 seconds.
TEST_F(AdTest, TheDefaultsWithoutRemoteValues) {
  AdManager& manager = CreateAdManager();
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(manager.bannerActive);
  EXPECT_EQ(manager.adInterval, 30);
  EXPECT_EQ(manager.interstitialStartLevel, 1);
  EXPECT_TRUE(manager.ShowInterstitialFail);
  EXPECT_EQ(manager.adLevelInterval, 0);
}

TEST_F(AdTest, TestModeLeavesTheLayerAlone) {
  CreateAdManager(/*editorBuild=*/true);
  RunTo(5.0);
  EXPECT_FALSE(network().started());
  // With no subscriber on the ready event, the controller could not react even if the network were
  // started by something else.
  EXPECT_EQ(network().onReady.subscriberCount(), 0u);
  EXPECT_TRUE(AdManager::mIsBannerNeedsToOpen);
}

// Levels 1 to 31 each get a scene start of their own, and just three of them send a token. The
// later request at level 20 repeats the second token, which places the second milestone there.
TEST_F(AdTest, EachAttributionMilestoneIsSentAtItsLevelsSceneStart) {
  for (int level = 1; level <= 31; ++level) {
    GameManager::Level = level;
    AdManager& manager = CreateAdManager();
    // Each controller is destroyed before the next level builds its own, as a scene change would
    // do.
    Object::Destroy(&manager.gameObject());
  }
  // This is a reference to the live list, so the size checked further down grows with the next
  // scene start without fetching the list again.
  const std::vector<std::string>& tokens = Attribution::events();
  ASSERT_EQ(tokens.size(), 3u);
  const std::regex token("[0-9a-z]{6}");
  for (const std::string& t : tokens) EXPECT_TRUE(std::regex_match(t, token)) << t;
  EXPECT_NE(tokens[0], tokens[1]);
  EXPECT_NE(tokens[1], tokens[2]);
  EXPECT_NE(tokens[0], tokens[2]);
  // Every scene start at a milestone level sends it again.
  GameManager::Level = 20;
  CreateAdManager();
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[3], tokens[1]);
}

TEST_F(AdTest, NoAttributionInTestMode) {
  // Level 10 is a milestone outside test mode, so an empty list can only come from the mode and
  // not from the level.
  GameManager::Level = 10;
  CreateAdManager(/*editorBuild=*/true);
  EXPECT_TRUE(Attribution::events().empty());
}

TEST_F(AdTest, TheBannerShowsWhenTheNetworkIsReady) {
  RegisterHud();
  // The placeholder starts inactive so that finding it active at the end proves the controller
  // switched it on along with the banner.
  hud.bannerObject->SetActive(false);
  AdManager& manager = CreateAdManager();
  EXPECT_FALSE(manager.mBannerLoaded);
  RunTo(1.0);
  EXPECT_TRUE(manager.mBannerInitialized);
  EXPECT_TRUE(manager.mBannerLoaded);
  EXPECT_TRUE(manager.mIsBannerVisible);
  EXPECT_TRUE(network().bannerShown());
  EXPECT_TRUE(hud.bannerObject->activeSelf());
  EXPECT_EQ(manager.BannerArea, hud.bannerObject);
}

// The ready event still marks the banner as initialized, but no load follows. An explicit request
// to show then has nothing to put up, since showing depends on a loaded banner.
TEST_F(AdTest, WithBannersOffTheReadyNetworkLoadsNone) {
  Remote("is_banner_active", "false");
  RegisterHud();
  AdManager& manager = ReadyAdManager();
  EXPECT_TRUE(manager.mBannerInitialized);
  EXPECT_FALSE(manager.mBannerLoaded);
  EXPECT_FALSE(network().bannerLoaded());
  manager.ShowHideBanner(true, true);
  EXPECT_FALSE(network().bannerShown());
}

TEST_F(AdTest, BeforeTheBannerIsLoadedOnlyTheWishIsKept) {
  RegisterHud();
  AdManager& manager = CreateAdManager();
  // The second argument set to true records the wish in the static flag. The visible state stays
  // untouched until the ready network has loaded a banner, and the flag decides then whether it
  // appears.
  manager.ShowHideBanner(false, true);
  EXPECT_FALSE(AdManager::mIsBannerNeedsToOpen);
  EXPECT_FALSE(manager.mIsBannerVisible);
  RunTo(1.0);
  EXPECT_TRUE(manager.mBannerLoaded);
  EXPECT_FALSE(network().bannerShown()) << "the ready network applies what was wanted";
  EXPECT_FALSE(hud.bannerObject->activeSelf());
}

// Only the event screen is registered here, so the controller has to fall back to its banner
// object when it looks for a placeholder.
TEST_F(AdTest, TheEventScreensPlaceholderServesWhenThereIsNoRaceScreen) {
  RegisterEventHud();
  AdManager& manager = ReadyAdManager();
  EXPECT_EQ(manager.BannerArea, hudEvent.bannerObject);
  EXPECT_TRUE(network().bannerShown());
}

TEST_F(AdTest, WithoutAPlaceholderTheBannerCanBeHiddenButNotShown) {
  AdManager& manager = ReadyAdManager();
  EXPECT_FALSE(network().bannerShown());
  // The controller did not show the banner for want of a placeholder, so the test puts it up
  // directly on the network. Without this step the hide below would have nothing to prove.
  network().ShowBanner();
  manager.ShowHideBanner(false, false);
  EXPECT_FALSE(network().bannerShown());
}

// One sequence of focus changes applied to a loaded banner. The two expectations describe the
// state after the last change, not after each one.
struct FocusCase {
  const char* name;
  bool wanted;  // the last ShowHideBanner(show, true)
  std::vector<bool> focus;
  bool bannerShown;
  bool placeholderActive;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in failures instead
// of its raw bytes.
void PrintTo(const FocusCase& c, std::ostream* os) {
  *os << c.name;
}

class FocusChanges : public AdTest, public ::testing::WithParamInterface<FocusCase> {};

// Losing focus hides the banner and gaining it consults the wish. With wanted true, the sequence
// lost, back ends shown; with wanted false the same sequence ends hidden. A second gain in a row
// must change nothing.
TEST_P(FocusChanges, HideTheBannerAndBringBackOnlyAWantedOne) {
  const FocusCase& c = GetParam();
  RegisterHud();
  AdManager& manager = ReadyAdManager();
  manager.ShowHideBanner(c.wanted, true);
  for (bool hasFocus : c.focus) engine().ApplicationFocus(hasFocus);
  EXPECT_EQ(network().bannerShown(), c.bannerShown);
  EXPECT_EQ(hud.bannerObject->activeSelf(), c.placeholderActive);
  EXPECT_EQ(AdManager::mIsBannerNeedsToOpen, c.wanted) << "focus changes never change what is wanted";
}

// GoogleTest builds the test names from these strings, so each must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FocusChanges,
                         ::testing::Values(FocusCase{"Lost", true, {false}, false, false},
                                           FocusCase{"LostAndBack", true, {false, true}, true, true},
                                           FocusCase{"BackTwice", true, {false, true, true}, true, true},
                                           FocusCase{"LostAndBackUnwanted", false, {false, true}, false, false},
                                           FocusCase{"BackUnwanted", false, {true}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdTest, AnInterstitialTakesTheBannerAwayAndTheShownEventBringsItBackAsWanted) {
  RegisterHud();
  GameManager::Level = 3;
  AdManager& manager = ReadyAdManager();
  // 31 seconds is past the default interval of 30 counted from a stored time of 0, and level 3 is
  // above the start level, so the request is granted.
  RunTo(31.0);
  manager.ShowInterstitial(true);
  EXPECT_FALSE(network().bannerShown());
  EXPECT_TRUE(AdManager::mIsBannerNeedsToOpen);
  // The video plays for 5 seconds, so the network reports it shown at 36. That event restores the
  // banner from the wish, which the hiding left at true.
  RunTo(36.0);
  EXPECT_TRUE(network().bannerShown());
  EXPECT_TRUE(hud.bannerObject->activeSelf());
}

// The times keep the two videos apart: the interstitial runs from 40 to 45 with a click at 41, and
// the rewarded one from 47 to 52 with a click at 48. The expected list depends on that order.
TEST_F(AdTest, TheNetworksEventsGoToAnalyticsWithTheLevel) {
  RegisterHud();
  GameManager::Level = 5;
  AdManager& manager = ReadyAdManager();
  network().ClickBanner();
  RunTo(40.0);
  manager.ShowInterstitial(true);
  RunTo(41.0);
  network().Click();
  RunTo(47.0);
  manager.ShowRewarded(AdManager::RewardedAdsType::GET_CAR);
  RunTo(48.0);
  network().Click();
  RunTo(60.0);
  EXPECT_EQ(EventTypes(),
            (std::vector<std::string>{"banner_ad_tapped", "int_ad_impression", "int_ad_tapped", "rw_GET_CAR_tapped",
                                      "rw_ad_impression", "rw_ad_tapped", "rw_ad_completed", "rw_GET_CAR_completed"}));
  for (const AnalyticsEvent& event : Corvane::events()) {
    EXPECT_FALSE(event.params) << event.type;
    // ShowInterstitial(true) reports the level just finished, 5 - 1 = 4, in its impression. The
    // other events carry the current level.
    EXPECT_EQ(event.level, event.type == "int_ad_impression" ? 4 : 5) << event.type;
  }
}

TEST_F(AdTest, AfterASceneChangeOnlyTheNewControllerHearsTheNetwork) {
  RegisterHud();
  GameManager::Level = 5;
  AdManager& first = ReadyAdManager();
  Object::Destroy(&first.gameObject());
  // The destruction is checked after a frame. By then the controller has cleared the static
  // instance and the layer's result callback, both of which would otherwise point at a dead
  // object.
  Frame();
  EXPECT_EQ(AdManager::Instance, nullptr);
  EXPECT_FALSE(layer().rewardedAdResultCallback) << "nothing calls the gone controller back";
  AdManager& second = CreateAdManager();
  RunTo(now + 1.0);
  EXPECT_TRUE(second.mBannerLoaded) << "the started network reports ready again";
  // The click is made first but listed second: the network delivers it on a later frame, while
  // ShowRewarded sends its tap event at once. A single banner_ad_tapped also shows that the first
  // controller no longer listens.
  network().ClickBanner();
  second.ShowRewarded(AdManager::RewardedAdsType::CLAIMX3);
  RunTo(now + 10.0);
  EXPECT_EQ(EventTypes(), (std::vector<std::string>{"rw_CLAIMX3_tapped", "banner_ad_tapped", "rw_ad_impression",
                                                    "rw_ad_completed", "rw_CLAIMX3_completed"}));
  EXPECT_EQ(calls, std::vector<std::string>{"WatchAdsX3RewardTrigger"});
}

TEST_F(AdTest, ARefreshAsksForAnExistingBannerUnitOnly) {
  AdManager& manager = ReadyAdManager();
  // One banner unit is configured, so index 0 is the only valid one. 1 lies just past the end and
  // -1 before the start, and neither may reach the network.
  for (int adId : {0, 1, -1}) manager.forceRefreshBanner(adId);
  EXPECT_EQ(network().counts().bannerRefreshes, 1);
}

// The expected heights fit 54 units at 160 dpi scaled with the density: 240 / 160 * 54 = 81, and
// 440 / 160 * 54 = 148.5, which has to come out as 149.
TEST_F(AdTest, TheBannerHeightFollowsTheScreenDensity) {
  AdManager& manager = CreateAdManager();
  for (auto [dpi, height] : {std::pair{160.0f, 54}, std::pair{440.0f, 149}, std::pair{240.0f, 81}}) {
    Screen::dpi = dpi;
    EXPECT_EQ(manager.CalculateBannerHeight(), height) << dpi;
  }
  // The density is static, so the changed value would carry over into later tests.
  Screen::Reset();
}

TEST_F(AdTest, TheAdsStateShowsThePurposeInFlightAndTheInterstitialsByLevel) {
  RegisterAdsAutomation(engine());
  auto state = [this](const char* path) { return engine().automation().Lookup(std::string("ads.") + path); };
  EXPECT_EQ(state("manager"), nullptr);
  EXPECT_EQ(state("network.ready"), false);
  GameManager::Level = 6;
  AdManager& manager = ReadyAdManager();
  manager.ShowRewarded(AdManager::RewardedAdsType::MORE_FUEL);
  RunTo(now + 1.0);
  EXPECT_EQ(state("manager.rewardedInFlight"), "MORE_FUEL");
  EXPECT_EQ(state("network.showing.format"), "rewarded");
  // The video ends before 6 seconds or so, and its end restarts the interstitial interval. At 40
  // more than 30 seconds have passed since then, so the next request goes through.
  RunTo(40.0);
  EXPECT_EQ(state("manager.rewardedInFlight"), nullptr);
  manager.ShowInterstitial(true);
  // The list holds the level named in the impression, 6 - 1 = 5, while the stored show level below
  // is the current one, 6.
  EXPECT_EQ(state("interstitials"), nlohmann::json::array({5}));
  EXPECT_EQ(state("lastIntersititalShowLevel"), 6);
  EXPECT_EQ(state("network.counts.rewarded"), 1);
}

}  // namespace
}  // namespace rl::game
