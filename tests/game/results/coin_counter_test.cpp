// The race screen's coin counter follows the coins spent in the menu: each upgrade bought counts
// it down to what the profile now holds.
#include "results_fixture.h"

#include "game/upgrades/upgrade_panel.h"

#include <gtest/gtest.h>

namespace rl::testing {
namespace {

TEST_F(ResultsTest, EveryUpgradeBoughtCountsTheCoinCounterDown) {
  GameManager::Level = 2;
  GameManager::TotalCoin = 2000;
  StartScene();
  game::UpgradePanel& upgrades = *hud().upgradePanel();
  ASSERT_EQ(hud().cashText->text, "2000");

  upgrades.engineUpgradeButton->Press();
  Run(0.3);
  EXPECT_EQ(GameManager::TotalCoin, 1950);
  EXPECT_EQ(hud().cashText->text, "1950");

  // The button takes the next tap once the purchase has landed.
  Run(1.0);
  upgrades.engineUpgradeButton->Press();
  Run(0.3);
  EXPECT_EQ(GameManager::TotalCoin, 1880);
  EXPECT_EQ(hud().cashText->text, "1880");
}

}  // namespace
}  // namespace rl::testing
