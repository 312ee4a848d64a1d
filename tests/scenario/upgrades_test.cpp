// The upgrade row before a race on level 2: the engine upgrade bought with coins, after which the
// next one, too dear now, is offered for a watched advertisement; watched to the end, it is free.
// The third button sells what the remote tuning makes of it.
#include "scenario/headless_run.h"
#include "scenario/printed_samples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace rl::testing {
namespace {

TEST(Upgrades, BoughtWithCoinsThenWithAWatchedAdvertisement) {
  const HeadlessRun run =
      RunRedline("--seed 5",
                 "frames 2\npref level 2\npref totalCoin 60\nload 1\nframes 2\nwait 1\n"
                 "print upgrades.Engine\nprint ui.engineUpgradeCostText.text\n"
                 "tap engineUpgradeButton\nwait 2\n"
                 "print upgrades.Engine\nprint profile.totalCoin\nprint ui.engineUpgradeCostText.text\n"
                 "ads finished\ntap engineUpgradeButton\nwait 0.5\nprint ads.network.showing\n"
                 "wait 7\nprint upgrades.Engine\nprint profile.totalCoin\nprint analytics\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> engine = Samples(run, "upgrades.Engine");
  const std::vector<nlohmann::json> coins = Samples(run, "profile.totalCoin");
  const std::vector<nlohmann::json> cost = Samples(run, "ui.engineUpgradeCostText.text");
  ASSERT_EQ(engine.size(), 3u);
  ASSERT_EQ(coins.size(), 2u);

  // 60 coins buy the first level at 50.
  EXPECT_EQ(engine[0]["level"], 0);
  EXPECT_EQ(engine[0]["look"], "Affordable");
  EXPECT_EQ(cost[0], "50");
  EXPECT_EQ(engine[1]["level"], 1);
  EXPECT_EQ(coins[0], 10);
  // The next level is dearer than the 10 left: offered for an advertisement instead.
  EXPECT_EQ(engine[1]["look"], "AdvertisementOffer");
  EXPECT_EQ(cost[1], "FREE");
  EXPECT_EQ(run.Printed("ads.network.showing")["format"], "rewarded");
  // Watched: one more level, the coins untouched.
  EXPECT_EQ(engine[2]["level"], 2);
  EXPECT_EQ(coins[1], 10);

  std::vector<std::string> events;
  for (const nlohmann::json& event : run.Printed("analytics")) events.push_back(event["type"]);
  EXPECT_EQ(events, (std::vector<std::string>{"User_clicked_EngineUpgrade", "rw_UPGRADE_ENGINE_tapped",
                                              "user_upgrade_ads_engine", "rw_ad_impression", "rw_ad_completed",
                                              "rw_UPGRADE_ENGINE_completed"}));
}

// With the engine bomb on, the third button sells engine coolers from the first look of the menu:
// the price it shows is the price a tap pays.
TEST(Upgrades, TheThirdButtonShowsTheCoolerItSells) {
  const HeadlessRun run =
      RunRedline("--seed 5",
                 "frames 2\nremote engineBombActive true\npref level 2\npref totalCoin 1000\nload 1\nframes 2\n"
                 "wait 1\nprint upgrades\nprint ui.offlineUpgradeCostText.text\n"
                 "print ui.offlineUpgradeLevelText.text\ntap offlineUpgradeButton\nwait 2\n"
                 "print profile.totalCoin\nprint upgrades.Cooler\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json menu = run.Printed("upgrades");
  EXPECT_EQ(menu["OfflineOrCooler"], 1);
  EXPECT_EQ(menu["Cooler"]["look"], "Affordable");
  EXPECT_EQ(menu["OfflineEarning"]["look"], nullptr) << "the offline face was never shown";
  EXPECT_EQ(run.Printed("ui.offlineUpgradeCostText.text"), "200");
  EXPECT_EQ(run.Printed("ui.offlineUpgradeLevelText.text"), "10%");
  EXPECT_EQ(run.Printed("profile.totalCoin"), 800);
  EXPECT_EQ(run.Printed("upgrades.Cooler")["level"], 1);
}

}  // namespace
}  // namespace rl::testing
