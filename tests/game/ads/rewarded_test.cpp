// Rewarded videos: the request with its events, banner and freeze, each outcome of the layer,
// the reward or consolation of every purpose, and the test mode that grants at once.
#include "ad_fixture.h"

#include <gtest/gtest.h>

namespace rl::game {
namespace {

using testing::AdTest;
using Type = AdManager::RewardedAdsType;

// What one outcome of the network should leave behind for the purpose CONTINUE. An outcome that
// stores the time also pushes the next interstitial back.
struct OutcomeCase {
  const char* name;
  RewardedOutcome outcome;
  std::vector<std::string> events;
  std::vector<std::string> calls;
  bool storesTime;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) {
  *os << c.name;
}

class RewardedOutcomes : public AdTest, public ::testing::WithParamInterface<OutcomeCase> {};

// The request is made at 20 and the run continues to 40, well past the end at 25, so late events
// and callbacks would be caught as well.
TEST_P(RewardedOutcomes, SendTheirEventsAndPayOrConsole) {
  const OutcomeCase& c = GetParam();
  GameManager::Level = 4;
  RegisterHud();
  network().settings.rewarded = c.outcome;
  AdManager& manager = ReadyAdManager();
  RunTo(20.0);
  manager.ShowRewarded(Type::CONTINUE);
  RunTo(40.0);

  EXPECT_EQ(EventTypes(), c.events);
  // Rewarded events name the current level; they have no counterpart to the interstitial's
  // previous level.
  for (const AnalyticsEvent& event : Corvane::events()) EXPECT_EQ(event.level, 4) << event.type;
  EXPECT_EQ(calls, c.calls);
  // Only a finished video moves the time, to its end at 20 + 5 = 25. A skipped or failed one does
  // not hold back the next interstitial.
  EXPECT_EQ(GameManager::LastIntersititalShowTime, c.storesTime ? 25.0f : 0.0f);
  EXPECT_TRUE(network().bannerShown()) << "the banner comes back (or never left)";
  EXPECT_TRUE(hud.bannerObject->activeSelf());
}

// The general event comes before the one that names the purpose. A failed video has no impression
// yet still gets the consolation, whereas an unavailable one never starts, so no result arrives
// and neither hook runs.
INSTANTIATE_TEST_SUITE_P(
    EachOutcome, RewardedOutcomes,
    ::testing::Values(OutcomeCase{"Finished",
                                  RewardedOutcome::Finished,
                                  {"rw_CONTINUE_tapped", "rw_ad_impression", "rw_ad_completed",
                                   "rw_CONTINUE_completed"},
                                  {"ExplodePanelRewardedTrigger"},
                                  true},
                      OutcomeCase{"Skipped",
                                  RewardedOutcome::Skipped,
                                  {"rw_CONTINUE_tapped", "rw_ad_impression", "rw_ad_skipped", "rw_CONTINUE_skipped"},
                                  {"ExplodedPanelOpenerAfterSkippedAds"},
                                  false},
                      OutcomeCase{"Failed",
                                  RewardedOutcome::Failed,
                                  {"rw_CONTINUE_tapped", "rw_ad_failed", "rw_CONTINUE_failed"},
                                  {"ExplodedPanelOpenerAfterSkippedAds"},
                                  false},
                      OutcomeCase{"Unavailable", RewardedOutcome::Unavailable, {"rw_CONTINUE_tapped"}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdTest, TheBannerIsAwayWhileAVideoPlays) {
  RegisterHud();
  AdManager& manager = ReadyAdManager();
  ASSERT_TRUE(network().bannerShown());
  manager.ShowRewarded(Type::GET_CAR);
  // No frame has run since the request, so the banner and its placeholder must be hidden within
  // ShowRewarded itself.
  EXPECT_FALSE(network().bannerShown());
  EXPECT_FALSE(hud.bannerObject->activeSelf());
  EXPECT_TRUE(AdManager::mIsBannerNeedsToOpen) << "hiding for a video does not change what is wanted";
}

TEST_F(AdTest, WithoutAVideoTheRequestEndsAfterItsTapEvent) {
  RegisterHud();
  AdManager& manager = ReadyAdManager();
  network().settings.rewarded = RewardedOutcome::Unavailable;
  // NITRO normally freezes the race. The unchanged time scale shows that availability is checked
  // first, as a freeze here would never be lifted by a result.
  manager.ShowRewarded(Type::NITRO);
  EXPECT_EQ(EventTypes(), std::vector<std::string>{"rw_NITRO_tapped"});
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(network().bannerShown());
  // The purpose is stored even when no video follows, so this field alone does not tell whether
  // one is playing.
  EXPECT_EQ(manager.rewardedAdsType, Type::NITRO);
}

// The first scale is read one second after the request and the second once the video is over.
struct FreezeCase {
  const char* name;
  Type type;
  RewardedOutcome outcome;
  float scaleWhilePlaying;
  float scaleAfter;
};
void PrintTo(const FreezeCase& c, std::ostream* os) {
  *os << c.name;
}

class Freeze : public AdTest, public ::testing::WithParamInterface<FreezeCase> {};

// The video runs on real time, so it ends even with the game's time scale at 0. No race screen is
// registered, so nothing outside the controller restores the speed.
TEST_P(Freeze, NitroAndMoreFuelStopTheRaceWhileTheirVideoPlays) {
  const FreezeCase& c = GetParam();
  AdManager& manager = ReadyAdManager();
  network().settings.rewarded = c.outcome;
  manager.ShowRewarded(c.type);
  RunTo(now + 1.0);
  EXPECT_EQ(Time::timeScale, c.scaleWhilePlaying);
  RunTo(now + 10.0);
  EXPECT_EQ(Time::timeScale, c.scaleAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Types, Freeze,
    ::testing::Values(FreezeCase{"NitroSkipped", Type::NITRO, RewardedOutcome::Skipped, 0.0f, 1.0f},
                      FreezeCase{"MoreFuelSkipped", Type::MORE_FUEL, RewardedOutcome::Skipped, 0.0f, 1.0f},
                      // A video that cannot play fails on the next frame and gives the race back.
                      FreezeCase{"MoreFuelFailed", Type::MORE_FUEL, RewardedOutcome::Failed, 1.0f, 1.0f},
                      // After a watched one the reward (the HUD's) restores the speed.
                      FreezeCase{"NitroFinished", Type::NITRO, RewardedOutcome::Finished, 0.0f, 0.0f},
                      FreezeCase{"RocketLaunchSkipped", Type::ROCKET_LAUNCH, RewardedOutcome::Skipped, 1.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdTest, AnUnwatchedVideoRestoresNormalSpeedNotTheRemoteMultiplier) {
  Remote("time_scale", "1.5");
  AdManager& manager = CreateAdManager();
  EXPECT_EQ(Time::timeScale, 1.5f);
  // The callback takes the purpose from this field, so a test can set it and deliver a result
  // without playing a video.
  manager.rewardedAdsType = Type::MORE_FUEL;
  manager.RewardedAdResultCallback(VQRewardedAdResult::Skipped);
  EXPECT_EQ(Time::timeScale, 1.5f) << "only a frozen race is set going again";
  Time::timeScale = 0.0f;
  // Zero is what marks the race as frozen. From there the speed returns to 1.0 and not to the
  // remote 1.5, while the running 1.5 above was left alone.
  manager.RewardedAdResultCallback(VQRewardedAdResult::Skipped);
  EXPECT_EQ(Time::timeScale, 1.0f);
}

// The hooks expected for one purpose. The onSkipped list serves for a failed video too, since the
// player is consoled in the same way.
struct DispatchCase {
  Type type;
  std::vector<std::string> onFinished;
  std::vector<std::string> onSkipped;
};
void PrintTo(const DispatchCase& c, std::ostream* os) {
  *os << AdManager::RewardedAdsTypeName(c.type);
}

class Dispatch : public AdTest, public ::testing::WithParamInterface<DispatchCase> {
 protected:
  // All three screens are registered together, so the table also settles who wins: the tripled
  // reward and the speed-up go to the race screen when the event screen is there as well.
  void SetUp() override {
    AdTest::SetUp();
    RegisterHud();
    RegisterEventHud();
    RegisterShop();
  }
};

// The three results go to one controller without setting the purpose again. The callback leaves it
// in place, and clearing the calls in between keeps the results apart.
TEST_P(Dispatch, PaysTheRewardOfThePurposeOrItsConsolation) {
  AdManager& manager = CreateAdManager();
  manager.rewardedAdsType = GetParam().type;
  manager.RewardedAdResultCallback(VQRewardedAdResult::Finished);
  EXPECT_EQ(calls, GetParam().onFinished) << "finished";
  calls.clear();
  manager.RewardedAdResultCallback(VQRewardedAdResult::Skipped);
  EXPECT_EQ(calls, GetParam().onSkipped) << "skipped";
  calls.clear();
  manager.RewardedAdResultCallback(VQRewardedAdResult::Failed);
  EXPECT_EQ(calls, GetParam().onSkipped) << "failed";
}

// Only CONTINUE and CONTINUE_FUEL have a consolation. The five upgrades share one hook, since
// their real difference lies in the profile level they raise, and EVENT_CONTINUE calls nothing at
// all.
INSTANTIATE_TEST_SUITE_P(
    Table, Dispatch,
    ::testing::Values(
        DispatchCase{Type::SHOP_MONEY, {"shop.WatchAdRewardTrigger"}, {}},
        DispatchCase{Type::CLAIMX3, {"WatchAdsX3RewardTrigger"}, {}},
        DispatchCase{Type::SPEED_UP_AGAIN, {"WatchAdsSpeedUpRewardTrigger"}, {}},
        DispatchCase{Type::CONTINUE, {"ExplodePanelRewardedTrigger"}, {"ExplodedPanelOpenerAfterSkippedAds"}},
        DispatchCase{Type::CONTINUE_FUEL, {"FuelPanelRewardedTrigger"}, {"FuelPanelOpenerAfterSkippedAds"}},
        DispatchCase{Type::ROCKET_LAUNCH, {"NitroLaunchAdsRewardTrigger"}, {}},
        DispatchCase{Type::NITRO, {"NitroGameplayAdsRewardTrigger"}, {}},
        DispatchCase{Type::GET_CAR, {"NewCarClaimRewardTrigger"}, {}},
        DispatchCase{Type::UPGRADE_ENGINE, {"ShowAllUpgrades"}, {}},
        DispatchCase{Type::UPGRADE_TRANMISSION, {"ShowAllUpgrades"}, {}},
        DispatchCase{Type::UPGRADE_OFFLINE, {"ShowAllUpgrades"}, {}},
        DispatchCase{Type::UPGRADE_COOLER, {"ShowAllUpgrades"}, {}},
        DispatchCase{Type::UPGRADE_OIL, {"ShowAllUpgrades"}, {}},
        DispatchCase{Type::EVENT_JOIN, {"event.GameStarter"}, {}}, DispatchCase{Type::EVENT_CONTINUE, {}, {}},
        DispatchCase{Type::MORE_FUEL, {"MoreFuelRewardTrigger"}, {}}),
    [](const auto& info) { return std::string(AdManager::RewardedAdsTypeName(info.param.type)); });

TEST_F(AdTest, InTheEventSceneTheX3AndSpeedUpRewardsGoToTheEventScreen) {
  RegisterEventHud();
  AdManager& manager = CreateAdManager();
  // The event screen has hooks for the first two purposes only. With no race screen registered,
  // CONTINUE and GET_CAR must pass without a call.
  for (Type type : {Type::CLAIMX3, Type::SPEED_UP_AGAIN, Type::CONTINUE, Type::GET_CAR}) {
    manager.rewardedAdsType = type;
    manager.RewardedAdResultCallback(VQRewardedAdResult::Finished);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"event.WatchAdsX3RewardTrigger", "event.WatchAdsSpeedUpRewardTrigger"}));
}

struct UpgradeCase {
  Type type;
  // This points at the static profile property itself, so the test can pick out the expected one
  // by comparing addresses.
  ProfileProperty<int>* level;
};
void PrintTo(const UpgradeCase& c, std::ostream* os) {
  *os << AdManager::RewardedAdsTypeName(c.type);
}

class UpgradeRewards : public AdTest, public ::testing::WithParamInterface<UpgradeCase> {};

// Every level starts at 3, so the right one reads 4 and the others stay at 3. A reward wired to
// the wrong property fails on two of them at once.
TEST_P(UpgradeRewards, RaiseTheirLevelByExactlyOneAndNothingElse) {
  RegisterHud();
  GameManager::EngineUpgrade = 3;
  GameManager::TransmissionUpgrade = 3;
  GameManager::OfflineEarningUpgrade = 3;
  GameManager::CoolerUpgrade = 3;
  GameManager::OilUpgrade = 3;
  GameManager::TotalCoin = 50;
  AdManager& manager = CreateAdManager();
  manager.rewardedAdsType = GetParam().type;
  manager.RewardedAdResultCallback(VQRewardedAdResult::Finished);
  int raised = 0;
  for (ProfileProperty<int>* level :
       {&GameManager::EngineUpgrade, &GameManager::TransmissionUpgrade, &GameManager::OfflineEarningUpgrade,
        &GameManager::CoolerUpgrade, &GameManager::OilUpgrade}) {
    EXPECT_EQ(*level, level == GetParam().level ? 4 : 3) << level->key();
    // The differences add up to 1 only if a single level rose by a single step.
    raised += *level - 3;
  }
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(GameManager::TotalCoin, 50) << "no coins are spent";
  manager.RewardedAdResultCallback(VQRewardedAdResult::Skipped);
  EXPECT_EQ(*GetParam().level, 4) << "an unwatched video grants nothing";
}

INSTANTIATE_TEST_SUITE_P(Types, UpgradeRewards,
                         ::testing::Values(UpgradeCase{Type::UPGRADE_ENGINE, &GameManager::EngineUpgrade},
                                           UpgradeCase{Type::UPGRADE_TRANMISSION, &GameManager::TransmissionUpgrade},
                                           UpgradeCase{Type::UPGRADE_OFFLINE, &GameManager::OfflineEarningUpgrade},
                                           UpgradeCase{Type::UPGRADE_COOLER, &GameManager::CoolerUpgrade},
                                           UpgradeCase{Type::UPGRADE_OIL, &GameManager::OilUpgrade}),
                         [](const auto& info) { return std::string(AdManager::RewardedAdsTypeName(info.param.type)); });

// The level lives in the profile and is raised without any screen; the hook only refreshes the
// display. It goes from 0 to 1 here.
TEST_F(AdTest, AnUpgradeWithoutTheRaceScreenStillRaisesTheLevel) {
  AdManager& manager = CreateAdManager();
  manager.rewardedAdsType = Type::UPGRADE_OIL;
  manager.RewardedAdResultCallback(VQRewardedAdResult::Finished);
  EXPECT_EQ(GameManager::OilUpgrade, 1);
}

TEST_F(AdTest, JoiningTheEventStartsItAndMarksThePlayerInIt) {
  RegisterEventHud();
  AdManager& manager = CreateAdManager();
  manager.rewardedAdsType = Type::EVENT_JOIN;
  // The skipped result comes first, while the button is still disabled by RegisterEventHud and
  // InEvent is 0. After a finished one, neither check would show what skipping does.
  manager.RewardedAdResultCallback(VQRewardedAdResult::Skipped);
  EXPECT_TRUE(hudEvent.startButton->interactable) << "an unwatched join lets the player press start again";
  EXPECT_EQ(GameManager::InEvent, 0);
  manager.RewardedAdResultCallback(VQRewardedAdResult::Finished);
  EXPECT_EQ(calls, std::vector<std::string>{"event.GameStarter"});
  EXPECT_EQ(GameManager::InEvent, 1);
}

TEST_F(AdTest, AScreenWithoutThePanelOfAPurposeIgnoresItsReward) {
  hud.Register();  // the race screen exists, none of its panels filled a slot
  AdManager& manager = CreateAdManager();
  // The loop casts each number below the count to a purpose, so it relies on the enum running from
  // 0 without gaps and covers a newly added purpose by itself. Every slot is empty, so the
  // controller has to test a hook before calling it.
  for (int type = 0; type < AdManager::kRewardedAdsTypeCount; ++type) {
    manager.rewardedAdsType = static_cast<Type>(type);
    manager.RewardedAdResultCallback(VQRewardedAdResult::Finished);
    manager.RewardedAdResultCallback(VQRewardedAdResult::Skipped);
  }
  // An upgrade does not depend on a panel: the one finished UPGRADE_ENGINE raises the level from 0
  // to 1, and the skipped result adds nothing.
  EXPECT_EQ(GameManager::EngineUpgrade, 1);
}

// The event name is put together from the purpose's name, so correcting the spelling there would
// also rename the event in analytics. The result is delivered directly, which is why no tap or
// impression appears.
TEST_F(AdTest, TheComposedEventNamesKeepThePurposeAsWritten) {
  AdManager& manager = ReadyAdManager();
  manager.rewardedAdsType = Type::UPGRADE_TRANMISSION;
  manager.RewardedAdResultCallback(VQRewardedAdResult::Finished);
  EXPECT_EQ(EventTypes(), (std::vector<std::string>{"rw_ad_completed", "rw_UPGRADE_TRANMISSION_completed"}));
}

TEST_F(AdTest, TestModeGrantsAtOnceWithoutAdvertisementEventOrBanner) {
  RegisterHud();
  // The placeholder is made active first so that the check after creation shows it being hidden.
  hud.bannerObject->SetActive(true);
  AdManager& manager = CreateAdManager(/*editorBuild=*/true);
  EXPECT_FALSE(hud.bannerObject->activeSelf()) << "test mode hides the placeholder at scene start";
  manager.ShowRewarded(Type::UPGRADE_ENGINE);
  manager.ShowRewarded(Type::CONTINUE);
  // The extra time gives a late video, event or second reward the chance to appear before the
  // checks.
  RunTo(20.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"ShowAllUpgrades", "ExplodePanelRewardedTrigger"}));
  // The upgrade is really granted in test mode, from 0 to 1, and not just announced to the screen.
  EXPECT_EQ(GameManager::EngineUpgrade, 1);
  EXPECT_TRUE(EventTypes().empty());
  EXPECT_FALSE(network().started());
  EXPECT_EQ(network().counts().rewarded, 0);
  EXPECT_FALSE(hud.bannerObject->activeSelf());
  EXPECT_EQ(manager.rewardedAdsType, Type::SHOP_MONEY) << "nothing is in flight";
}

}  // namespace
}  // namespace rl::game
