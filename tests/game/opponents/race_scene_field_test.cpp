// The grid of the real race scene: the track's start fills it for the level, with the scene's names,
// opponent and boss templates and bars, and the race state shows it.
#include "game/content/opponent_bars.h"
#include "game/content/scenes.h"
#include "game/core/game_manager.h"
#include "game/race/level_manager.h"
#include "game/race/race_automation.h"
#include "game/vehicle/enemy.h"
#include "platform/app/automation.h"
#include "platform/device/device.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/resources.h"
#include "platform/ui/slider.h"
#include "sdk/remote_config.h"
#include "support/game_scene_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace rl::game {
namespace {

class RaceSceneField : public testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    RegisterOpponentBars();
    RegisterRaceAutomation(engine());
    // StartRace loads by index, so the build list has to be in place before the first race.
    world().SetBuildList(BuildList());
  }
  void TearDown() override { GameSceneTest::TearDown(); }
  // The level is set before the scene loads because the grid is filled while the scene starts. The
  // returned reference belongs to the loaded scene and must not be kept across the next call.
  LevelManager& StartRace(int level) {
    GameManager::Level = level;
    world().LoadSceneNow(kMainSceneIndex);
    Frames(2);
    EXPECT_NE(LevelManager::instance, nullptr);
    return *LevelManager::instance;
  }
  // Reads race state through the automation paths, so the test also covers what outside tools are
  // shown, not just the controller's members.
  nlohmann::json State(const char* path) { return engine().automation().Lookup(path); }

  ScopedPreferenceStore prefs_;
  ScopedDeviceFakes device_;
};

TEST_F(RaceSceneField, EachLevelGetsItsGrid) {
  // Level 1 races alone, multiples of five bring a single boss, and the other levels here get
  // three opponents.
  struct Case {
    int level;
    size_t opponents;
    bool boss;
  } cases[] = {{1, 0, false}, {2, 3, false}, {5, 1, true}, {7, 3, false}, {10, 1, true}};
  for (const Case& c : cases) {
    LevelManager& race = StartRace(c.level);
    // Stops the test on a wrong count, since the loop below indexes the list up to the expected
    // size.
    ASSERT_EQ(race.enemiesInLevel.size(), c.opponents) << "level " << c.level;
    std::set<std::string> names;
    for (size_t i = 0; i < c.opponents; ++i) {
      const Enemy& e = *race.enemiesInLevel[i];
      EXPECT_EQ(e.myName.rfind("BOSS ", 0) == 0, c.boss) << "level " << c.level << ": " << e.myName;
      // "BOSS " is five characters long, so a boss needs more than five to have a name behind the
      // prefix; an ordinary car just needs a name.
      EXPECT_GT(e.myName.size(), c.boss ? 5u : 0u) << "level " << c.level;
      names.insert(e.myName);
      ASSERT_TRUE(race.enemiesSlider[i]) << "level " << c.level;
      EXPECT_NE(race.enemiesSlider[i]->GetComponent<Slider>(), nullptr);
      EXPECT_EQ(race.enemiesSlider[i]->transform().parent()->gameObject().name, "upperPanel");
    }
    // The set drops duplicates, so it reaches the full count only if no two opponents share a
    // name.
    EXPECT_EQ(names.size(), c.opponents) << "level " << c.level;
    EXPECT_EQ(State("race.bossLevel"), c.boss);
    EXPECT_EQ(State("race.enemiesInLevel").size(), c.opponents);
    EXPECT_EQ(State("race.finishOrder"), nlohmann::json::array());
    EXPECT_EQ(State("race.isPlayerFinishLine"), false);
  }
}

}  // namespace
}  // namespace rl::game
