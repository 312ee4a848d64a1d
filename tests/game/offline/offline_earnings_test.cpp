// The start scene pays for the time away: hours times the offline-earning rate, in the offline
// mode only, on a claim panel that pays once; otherwise it moves straight on to the race scene.
#include "start_scene_fixture.h"

#include "game/offline/offline_automation.h"
#include "platform/app/automation.h"

#include <gtest/gtest.h>

#include <limits>

namespace rl::testing {
namespace {

// Checks pay for time away, first as two pure formulas and then through the real start scene. A
// scene test sets the remote mode and the upgrade, puts the last login and the clock a chosen span
// apart, then launches. The hours times the rate, truncated, decide between waiting on the claim
// panel and moving straight on to the race. The findings are read from OfflineHUD::lastCheck,
// which is static and so can still be read once the start scene is gone.
constexpr int64_t kHour = 3600;

// The expected values are 1.35 times (level + 1) with the fraction dropped: level 3 gives 5.4 and
// so 5, level 9 gives 13.5 and so 13. Level -1 makes the factor zero, lower levels stay at zero,
// and the largest int must saturate, since adding one to it as an int would overflow.
TEST(OfflineRate, GrowsWithTheUpgradeAsOnePointThreeFiveTimesTheLevelAfterIt) {
  const int expected[] = {1, 2, 4, 5, 6, 8, 9, 10, 12, 13};
  for (int level = 0; level < 10; ++level) EXPECT_EQ(game::OfflineRate(level), expected[level]) << "level " << level;
  EXPECT_EQ(game::OfflineRate(-1), 0);
  EXPECT_EQ(game::OfflineRate(-7), 0) << "a damaged profile earns nothing rather than owing";
  EXPECT_EQ(game::OfflineRate(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

// The fraction is dropped, not rounded, so 0.999 pays nothing and 5.8 pays 5. Negative amounts
// give 0, and amounts beyond the int range give the largest int.
TEST(OfflineCoins, TruncatesTowardZeroAndStaysInRange) {
  const std::pair<double, int> cases[] = {{0.0, 0}, {0.5, 0},  {0.999, 0}, {1.0, 1},
                                          {5.8, 5}, {-3.2, 0}, {-0.5, 0},  {1e300, std::numeric_limits<int>::max()}};
  for (auto [kazanilanPara, coins] : cases) EXPECT_EQ(game::OfflineCoins(kazanilanPara), coins) << kazanilanPara;
  // NaN compares false against both ends of a range, and converting it to int is undefined in C++,
  // so it needs a defined answer of its own.
  EXPECT_EQ(game::OfflineCoins(std::numeric_limits<double>::quiet_NaN()), 0);
}

// Coins are hours times OfflineRate, truncated once at the end: 72 h at level 9 is 72 * 13 = 936,
// and 2.9 h at level 1 is 2.9 * 2 = 5.8, so 5. One second under an hour at level 0 stays below 1
// and shows no panel.
TEST_F(StartSceneTest, PaysTheHoursAwayAtTheUpgradesRateOnTheClaimPanel) {
  struct Case {
    const char* what;
    int64_t secondsAway;
    int upgrade;
    int coins;  // 0: no panel, straight on to the race
  } const cases[] = {
      {"10 h at level 0", 10 * kHour, 0, 10},
      {"10 h at level 3", 10 * kHour, 3, 50},
      {"2.9 h at level 1 is 5.8", 10440, 1, 5},
      {"one hour at level 0", kHour, 0, 1},
      {"a second short of it", kHour - 1, 0, 0},
      {"30 min at level 0 is 0.5", kHour / 2, 0, 0},
      {"30 min at level 1 is one coin", kHour / 2, 1, 1},
      {"three days at level 9", 72 * kHour, 9, 936},
      {"the clock set back 10 h", -10 * kHour, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Offline earning has to be switched on by turning engineBombActive off; without the key the
    // slot reads as the cooler, which does not pay.
    Remote("engineBombActive", "false");
    GameManager::TotalCoin = 300;
    GameManager::OfflineEarningUpgrade = c.upgrade;
    AwayFor(c.secondsAway);
    Launch();
    ASSERT_TRUE(OfflineHUD::lastCheck);
    // The hours keep their sign: a clock set back 10 h is reported as -10, and only the coins are
    // held at zero.
    EXPECT_DOUBLE_EQ(OfflineHUD::lastCheck->hours, static_cast<double>(c.secondsAway) / 3600.0);
    // With nothing to claim, the single frame inside Launch already ends in the race scene, so
    // there is no button to press and the rest of the pass is skipped.
    if (c.coins == 0) {
      EXPECT_EQ(sceneIndex(), game::kMainSceneIndex) << "moved on at once";
      EXPECT_FALSE(OfflineHUD::lastCheck->panelShown);
      EXPECT_EQ(GameManager::TotalCoin, 300);
      continue;
    }
    ASSERT_EQ(sceneIndex(), game::kStartSceneIndex) << "waits for the claim";
    EXPECT_TRUE(shown("offlineEarningPanel"));
    EXPECT_EQ(text("offlineGainText"), std::to_string(c.coins));
    EXPECT_EQ(GameManager::TotalCoin, 300) << "paid on the claim, not before";
    Claim();
    // The scene changes on the frame after the claim, so this frame must run before the scene
    // index is checked.
    Frames(1);
    EXPECT_EQ(GameManager::TotalCoin, 300 + c.coins);
    EXPECT_EQ(sceneIndex(), game::kMainSceneIndex);
  }
}

// 10440 s is 2.9 h, and at rate 2 that makes 5.8. The log carries this untruncated amount although
// the panel would pay 5. Comparing the whole list also fixes the order of the two lines and fails
// on any extra info line.
TEST_F(StartSceneTest, LogsWhatWasEarnedAndTheHoursBeforeTruncating) {
  Remote("engineBombActive", "false");
  GameManager::OfflineEarningUpgrade = 1;
  AwayFor(10440);
  Launch();
  EXPECT_DOUBLE_EQ(hud()->kazanilanPara, 5.8);
  EXPECT_EQ(lines_, (std::vector<std::string>{"KAZANILAN PARA: 5.8", "TOTAL HOURS: 2.9"}));
}

// Mode 1 is the cooler and mode 2 the oil tank. The upgrade is set high and the absence long, so a
// payment made in the wrong mode would show clearly in the balance.
TEST_F(StartSceneTest, TheCoolerAndOilModesNeverPay) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> remote;
    int mode;
  } const cases[] = {
      {"no engineBombActive reads as the cooler", {}, 1},
      {"the cooler", {{"engineBombActive", "true"}}, 1},
      {"a value that is not a boolean keeps the cooler", {{"engineBombActive", "0"}}, 1},
      {"the oil tank", {{"engineBombActive", "false"}, {"oilSystemActive", "true"}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Remote values from the previous case would otherwise carry over, and the first case depends
    // on engineBombActive being absent.
    RemoteConfig::GetInstance().Reset();
    for (const auto& [key, value] : c.remote) Remote(key, value);
    GameManager::TotalCoin = 0;
    GameManager::OfflineEarningUpgrade = 5;  // bought while the slot was offline earning
    AwayFor(48 * kHour);
    Launch();
    EXPECT_EQ(GameManager::OfflineOrCooler, c.mode);
    EXPECT_EQ(sceneIndex(), game::kMainSceneIndex);
    EXPECT_FALSE(OfflineHUD::lastCheck->panelShown);
    // Level 5 has rate 8, so the raw amount is 384; the mode blocks the payout, not the
    // calculation.
    EXPECT_EQ(OfflineHUD::lastCheck->kazanilanPara, 48.0 * 8) << "figured all the same";
    EXPECT_EQ(OfflineHUD::lastCheck->earned, 0);
    EXPECT_EQ(GameManager::TotalCoin, 0);
    EXPECT_EQ(GameManager::LastLogin.Get(), FormatInvariant(device_.clock().Now())) << "renewed all the same";
  }
}

// The stamp must match MM/dd/yyyy HH:mm:ss exactly and name a real date: month 13, June 31,
// missing seconds and a trailing newline are all refused. Zero hours follow, so even level 9 pays
// nothing.
TEST_F(StartSceneTest, AnUnreadableLastLoginCountsAsNowAndIsRewritten) {
  Remote("engineBombActive", "false");
  GameManager::OfflineEarningUpgrade = 9;
  for (const char* stored : {"", "garbage", "2026-06-01 10:00:00", "13/01/2026 10:00:00", "06/01/2026 10:00",
                             "06/31/2026 10:00:00", "06/01/2026 10:00:00\n"}) {
    SCOPED_TRACE(::testing::Message() << "'" << stored << "'");
    // The warning count is checked for each stamp, so warnings from the previous pass must go
    // first.
    warnings_.clear();
    GameManager::LastLogin = stored;
    // 100 h after June 1 10:00 is June 5 14:00, the stamp expected below. If the hours were
    // counted, 100 * 13 = 1300 coins would be on offer.
    device_.clock().Set(kLastLogin.AddSeconds(100 * kHour));
    Launch();
    EXPECT_EQ(sceneIndex(), game::kMainSceneIndex) << "the race scene is always reached";
    EXPECT_EQ(OfflineHUD::lastCheck->hours, 0.0);
    EXPECT_FALSE(OfflineHUD::lastCheck->panelShown);
    EXPECT_EQ(GameManager::LastLogin.Get(), "06/05/2026 14:00:00");
    EXPECT_EQ(warnings_.size(), 1u);
  }
}

// The login stamp is renewed at launch, not left at the old time, so the second launch measures
// only the 20 minutes since then: a third of a coin at level 0, which truncates to 0.
TEST_F(StartSceneTest, ASecondLaunchRightAfterAClaimPaysNothing) {
  Remote("engineBombActive", "false");
  AwayFor(10 * kHour);
  Launch();
  Claim();
  Frames(1);
  ASSERT_EQ(GameManager::TotalCoin, 10);
  EXPECT_EQ(GameManager::LastLogin.Get(), "06/01/2026 20:00:00");
  device_.clock().Advance(20 * 60);
  Launch();
  EXPECT_EQ(sceneIndex(), game::kMainSceneIndex);
  EXPECT_FALSE(OfflineHUD::lastCheck->panelShown);
  EXPECT_EQ(GameManager::TotalCoin, 10);
}

// No frame runs between the two presses, so the button still exists for the second one. Only 10
// may be added to the 40, both at once and after the scene has changed.
TEST_F(StartSceneTest, TheClaimPaysOnceHoweverOftenItIsTapped) {
  Remote("engineBombActive", "false");
  GameManager::TotalCoin = 40;
  AwayFor(10 * kHour);
  Launch();
  Claim();
  Claim();  // the second tap lands before the scene changes
  EXPECT_EQ(GameManager::TotalCoin, 50);
  Frames(1);
  EXPECT_EQ(GameManager::TotalCoin, 50);
}

// The span from year 1 to the fixture's clock in 2026 is over 17 million hours at the largest
// rate, so the gain is cut to the largest int. Adding it to a balance 5 short of that limit must
// stop there too, as signed overflow is undefined.
TEST_F(StartSceneTest, AClaimCenturiesLateFillsTheBalanceWithoutWrappingIt) {
  Remote("engineBombActive", "false");
  GameManager::OfflineEarningUpgrade = std::numeric_limits<int>::max();
  GameManager::TotalCoin = std::numeric_limits<int>::max() - 5;
  GameManager::LastLogin = "01/01/0001 00:00:00";
  Launch();
  EXPECT_EQ(text("offlineGainText"), std::to_string(std::numeric_limits<int>::max()));
  Claim();
  EXPECT_EQ(GameManager::TotalCoin, std::numeric_limits<int>::max());
}

TEST_F(StartSceneTest, TheLevelAndCoinsComeUpWithThePanel) {
  GameManager::Level = 7;
  GameManager::TotalCoin = 1234;
  Remote("engineBombActive", "false");
  // The scene is loaded without Launch, because Launch also runs the first frame, and the hidden
  // state before that frame is what is checked here.
  world().LoadSceneNow(game::kStartSceneIndex);
  EXPECT_FALSE(shown("levelText"));
  EXPECT_FALSE(shown("CoinCounter"));
  // Setting the absence after the load still works, since the scene does not start until the next
  // frame.
  AwayFor(5 * kHour);
  Frames(1);
  EXPECT_EQ(text("levelText"), "LEVEL 7");
  EXPECT_EQ(text("coinText"), "1234");
  EXPECT_TRUE(shown("CoinCounter"));
}

// The flag becomes 1 at level 1 and 0 at levels 2 and 40, with the same result whether the launch
// pays or goes straight on.
TEST_F(StartSceneTest, SetsTheEventPopupFlagByLevelWhetherOrNotItPays) {
  for (auto [level, pays, flag] : {std::tuple{1, false, 1}, std::tuple{1, true, 1}, std::tuple{2, false, 0},
                                   std::tuple{2, true, 0}, std::tuple{40, false, 0}}) {
    SCOPED_TRACE(::testing::Message() << "level " << level << (pays ? ", paying" : ""));
    Remote("engineBombActive", pays ? "false" : "true");
    GameManager::Level = level;
    // Starts from the opposite value, so the check fails if the launch leaves the flag untouched.
    GameManager::SessionStart = 1 - flag;
    AwayFor(10 * kHour);
    Launch();
    EXPECT_EQ(GameManager::SessionStart, flag);
  }
}

// The published state is null until a pass has run, then holds that pass's figures, and a claim
// updates it in place.
TEST_F(StartSceneTest, TheAutomationStateKeepsWhatTheLastPassFound) {
  game::RegisterOfflineAutomation(engine());
  EXPECT_TRUE(engine().automation().Lookup("offline").is_null()) << "no pass yet";
  Remote("engineBombActive", "false");
  GameManager::OfflineEarningUpgrade = 1;
  AwayFor(10440);
  Launch();
  // Comparing these doubles exactly works because 10440 / 3600 rounds to the same double as 2.9,
  // and doubling that is exact.
  EXPECT_EQ(engine().automation().Lookup("offline"), (nlohmann::json{{"hours", 2.9},
                                                                     {"rate", 2},
                                                                     {"kazanilanPara", 5.8},
                                                                     {"earned", 5},
                                                                     {"panelShown", true},
                                                                     {"claimed", false}}));
  Claim();
  Frames(1);
  EXPECT_EQ(engine().automation().Lookup("offline.claimed"), true) << "still there in the race scene";
}

}  // namespace
}  // namespace rl::testing
