// Six races in a row played by the autoplay driver on a fresh profile: every one won, the profile
// ends on level 7 holding exactly the coins the six prizes paid, level 5 is a boss race against one
// "BOSS " opponent, and the car it unlocks is offered after it.
#include "scenario/headless_run.h"
#include "scenario/printed_samples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace rl::testing {
namespace {

/// The name prompt of level 3 waits for a name the profile already has. The six races take about
/// 170 s; the race is looked at every 2 s until well after that, whatever the seventh race does.
std::string SixRacesScript() {
  std::string script = "frames 2\npref username \"Ace\"\nautoplay on\n";
  for (int i = 0; i < 110; ++i)
    script +=
        "wait 2\nprint autoplay.racesDone\nprint profile.level\nprint profile.totalCoin\nprint race.bossLevel\n"
        "print race.enemiesInLevel\n";
  return script + "print analytics\n";
}

/// The six races are played once for all the checks.
class LevelsOneToSix : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new HeadlessRun(RunRedline("--seed 5", SixRacesScript())); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(run_->exitCode, 0) << run_->err; }
  static inline HeadlessRun* run_ = nullptr;
};

TEST_F(LevelsOneToSix, SixWinsEndOnLevelSevenWithThePrizesAsCoins) {
  const HeadlessRun& run = *run_;

  // The moment the sixth race is collected.
  const std::vector<nlohmann::json> done = Samples(run, "autoplay.racesDone");
  const std::vector<nlohmann::json> levels = Samples(run, "profile.level");
  const std::vector<nlohmann::json> coins = Samples(run, "profile.totalCoin");
  ASSERT_EQ(done.size(), levels.size());
  ASSERT_EQ(done.size(), coins.size());
  size_t sixth = 0;
  while (sixth < done.size() && done[sixth] != 6) ++sixth;
  ASSERT_LT(sixth, done.size()) << "six races were not collected in time";
  EXPECT_EQ(levels[sixth], 7);

  // Each collected prize is the finish speed's tens times the last prize line's multiplier (plus
  // 10 without a line).
  int paid = 0;
  int wins = 0;
  nlohmann::json lastResult;
  for (const nlohmann::json& event : run.Printed("analytics")) {
    if (event["type"] == "user_finalResults") lastResult = event["params"];
    if (event["type"] != "user_victory_noThanks") continue;
    if (++wins > 6) break;
    ASSERT_TRUE(lastResult.is_object()) << "a prize collected without its race's result";
    const int multiplier = std::stoi(lastResult["lastMultiplier"].get<std::string>().substr(1));
    const int coin = event["params"]["coin"];
    const int tens = lastResult["lastSpeed"].get<int>() / 10;
    EXPECT_EQ(coin, multiplier > 0 ? tens * multiplier : tens + 10) << "race " << wins;
    paid += coin;
    lastResult = nullptr;
  }
  EXPECT_EQ(coins[sixth], paid);
}

TEST_F(LevelsOneToSix, LevelFiveIsABossRaceAndItsCarIsOfferedAfterIt) {
  const HeadlessRun& run = *run_;

  const std::vector<nlohmann::json> levels = Samples(run, "profile.level");
  const std::vector<nlohmann::json> racesDone = Samples(run, "autoplay.racesDone");
  const std::vector<nlohmann::json> boss = Samples(run, "race.bossLevel");
  const std::vector<nlohmann::json> field = Samples(run, "race.enemiesInLevel");
  ASSERT_EQ(levels.size(), boss.size());
  ASSERT_EQ(levels.size(), field.size());
  int bossSamples = 0;
  for (size_t i = 0; i < levels.size() && racesDone[i] < 6; ++i) {
    // The field is filled once the race is set up; a won race empties it.
    if (field[i].empty()) continue;
    if (levels[i] == 5) {
      ++bossSamples;
      EXPECT_EQ(boss[i], true);
      ASSERT_EQ(field[i].size(), 1u) << field[i];
      EXPECT_EQ(field[i][0].get<std::string>().rfind("BOSS ", 0), 0u) << field[i];
    } else {
      EXPECT_EQ(boss[i], false) << "level " << levels[i];
      EXPECT_FALSE(field[i][0].get<std::string>().rfind("BOSS ", 0) == 0) << "level " << levels[i];
    }
  }
  EXPECT_GT(bossSamples, 0) << "level 5 was never seen racing";

  // The first offer comes after the boss race (sent on the level it raised to), and is declined.
  std::vector<int> offers;
  for (const nlohmann::json& event : run.Printed("analytics"))
    if (event["type"] == "user_declined_car" || event["type"] == "user_claimed_car") offers.push_back(event["level"]);
  ASSERT_FALSE(offers.empty());
  EXPECT_EQ(offers[0], 6);
}

TEST_F(LevelsOneToSix, TheDriverWaitsOutEveryAdvertisementWithoutTappingIt) {
  int interstitials = 0;
  for (const nlohmann::json& event : run_->Printed("analytics")) {
    if (event["type"] == "int_ad_impression") ++interstitials;
    EXPECT_NE(event["type"], "int_ad_tapped") << "level " << event["level"];
    EXPECT_NE(event["type"], "rw_ad_tapped") << "level " << event["level"];
  }
  EXPECT_GT(interstitials, 0) << "six races with no interstitial to wait out";
}

}  // namespace
}  // namespace rl::testing
