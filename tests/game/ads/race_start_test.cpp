// The main race controller's start and the ad controller: the banner is asked for and test mode
// ends before the ad controller's own scene start, which then sends its milestone.
#include "ad_fixture.h"
#include "game/race/level_manager.h"

#include <gtest/gtest.h>

namespace rl::game {
namespace {

using testing::AdTest;

TEST_F(AdTest, TheRaceStartAsksForTheBannerAndLeavesTestMode) {
  GameManager::Level = 10;
  world().BeginBuild();
  GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  auto* manager = GameObject::Create("AdManager")->AddComponent<AdManager>();
  manager->isEditorBuild = true;
  world().EndBuild(true);
  Frame();
  EXPECT_FALSE(manager->isEditorBuild);
  EXPECT_TRUE(AdManager::mIsBannerNeedsToOpen);
  EXPECT_EQ(Attribution::events().size(), 1u) << "the ad controller starts after the race controller";
}

}  // namespace
}  // namespace rl::game
