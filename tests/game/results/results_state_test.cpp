// The `results` state scripts read: which panel shows, the car on offer, the prize and what was paid.
#include "results_fixture.h"

#include "game/results/results_automation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace rl::testing {
namespace {

TEST_F(ResultsTest, TheStateFollowsTheEndOfARace) {
  EXPECT_TRUE(game::ResultsState().is_null()) << "no race screen yet";
  GameManager::Level = 5;
  ResultPanels& results = StartScene(60);
  EXPECT_EQ(game::ResultsState()["open"], nullptr);

  GameManager::LevelStatus = 1;
  results.Complete(true);
  results.isOtherPanelOnComplete = true;
  results.NewCarPanelOpener(6);
  nlohmann::json state = game::ResultsState();
  EXPECT_EQ(state["open"], "newCarPanel");
  EXPECT_EQ(state["newCarIndex"], 6);
  EXPECT_EQ(state["isOtherPanelOnComplete"], true);
  EXPECT_EQ(state["levelMoney"], 60);

  results.NewCarPanelNoThanks();
  EXPECT_EQ(game::ResultsState()["open"], "victoryPanel");
  results.WatchAdsX3RewardTrigger();
  state = game::ResultsState();
  EXPECT_EQ(state["claimMultiplier"], 3);
  EXPECT_EQ(state["paidCoins"], 180);
}

}  // namespace
}  // namespace rl::testing
