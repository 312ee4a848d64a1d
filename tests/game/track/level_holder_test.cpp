// The track builder at the start of a race: opponent count, road strips, the finish line for that
// many lanes, sky, fog and road surface of the level's theme, and the finish handed to the race.
#include "game/race/level_holder.h"

#include "game/content/track_art.h"
#include "game/race/race_automation.h"
#include "game/track/track_fixture.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace rl::game {
namespace {

using Track = testing::MainRace;

// Looks at direct children with exactly this name and keeps their order. The strip test depends on
// it: index 0 is the player's strip and index slot + 1 belongs to that opponent slot.
std::vector<Transform*> Roads(const LevelHolder& holder) {
  std::vector<Transform*> roads;
  for (Transform* child : holder.transform().children())
    if (child->gameObject().name == "Road") roads.push_back(child);
  return roads;
}

// Searching backwards from position 0 can match only at the start of the name, so this is a prefix
// test that accepts FinishLine0 to FinishLine3 alike. Gives null when no direct child fits.
Transform* FinishLineOf(const LevelHolder& holder) {
  for (Transform* child : holder.transform().children())
    if (child->gameObject().name.rfind("FinishLine", 0) == 0) return child;
  return nullptr;
}

// Finds which of the holder's road textures the shared material wears now. A texture outside the
// list gives -1, which is in none of the expected sets, so the caller's check fails.
int RoadTextureIndex(const LevelHolder& holder) {
  const auto texture = holder.textureMaterial->mainTexture();
  auto it = std::find(holder.roadTextures.begin(), holder.roadTextures.end(), texture);
  return it == holder.roadTextures.end() ? -1 : static_cast<int>(it - holder.roadTextures.begin());
}

TEST_F(Track, TheLevelDecidesTheOpponentsTheFinishLineAndTheTheme) {
  struct Case {
    int level;
    const char* enemyCountInLevel;  // null: the default
    int opponents;
    const char* finishLine;
    float finishX;
    int theme;
    std::set<int> roadTextures;
  };
  // The table holds one entry per level, split by bars, and level n reads entry n: "0|7" gives
  // level 2 a 7, which is cut to 3. Levels 5 and 10 are boss levels and get one opponent whatever
  // their entry says. The theme moves on every five levels: level 36 gives 35 / 5 = 7, and level
  // 41 gives 8, which wraps to 0.
  const Case cases[] = {
      {1, nullptr, 0, "FinishLine0", 7.1f, 0, {2, 3}},
      {5, "3|3|3|3|3", 1, "FinishLine1", 3.95f, 0, {2, 3}},  // boss level
      {10, "2|2|2|2|2|2|2|2|2|2", 1, "FinishLine1", 3.95f, 1, {4, 5}},
      {6, nullptr, 3, "FinishLine3", -3.25f, 1, {4, 5}},
      {2, "0|7", 3, "FinishLine3", -3.25f, 0, {2, 3}},
      {3, "0|1|2", 2, "FinishLine2", 0.1f, 0, {2, 3}},
      {12, "0|1|1|1|1|1|1|1|1|1|1|1", 1, "FinishLine1", 3.95f, 2, {0, 1}},
      {36, nullptr, 3, "FinishLine3", -3.25f, 7, {14, 15}},
      {41, nullptr, 3, "FinishLine3", -3.25f, 0, {2, 3}},  // past the eighth theme it wraps
  };
  for (const Case& c : cases) {
    // The table must be in place before StartRace, because the track is built while the scene
    // starts.
    if (c.enemyCountInLevel) Remote("enemyCountInLevel", c.enemyCountInLevel);
    LevelManager& race = StartRace(c.level);
    const LevelHolder* holder = Object::FindObjectOfType<LevelHolder>();
    ASSERT_NE(holder, nullptr) << "level " << c.level;
    EXPECT_EQ(holder->enemyCount, c.opponents) << "level " << c.level;
    EXPECT_EQ(holder->skyBoxIndex, c.theme) << "level " << c.level;
    EXPECT_EQ(static_cast<int>(holder->skyboxRenk), c.theme) << "level " << c.level;
    EXPECT_EQ(RenderSettings::skybox, SkyMaterials()[static_cast<size_t>(c.theme)]) << "level " << c.level;
    EXPECT_EQ(RenderSettings::fogColor, FogColors()[static_cast<size_t>(c.theme)]) << "level " << c.level;
    // The surface is drawn from the theme's two textures, so either one is accepted.
    EXPECT_TRUE(c.roadTextures.count(RoadTextureIndex(*holder))) << "level " << c.level;
    // One strip for each opponent and one for the player.
    EXPECT_EQ(Roads(*holder).size(), static_cast<size_t>(c.opponents) + 1) << "level " << c.level;
    Transform* line = FinishLineOf(*holder);
    ASSERT_NE(line, nullptr) << "level " << c.level;
    EXPECT_EQ(line->gameObject().name, c.finishLine) << "level " << c.level;
    EXPECT_FLOAT_EQ(line->position().x, c.finishX) << "level " << c.level;
    EXPECT_FLOAT_EQ(line->position().z, holder->finishPos->position().z) << "level " << c.level;
    ASSERT_TRUE(race.finishLine) << "level " << c.level;
    EXPECT_EQ(race.finishLine->tag, "Finish");
    // The race must be handed the trigger that belongs to this very line, so the link is checked
    // through the hierarchy and not just by tag.
    EXPECT_TRUE(race.finishLine->transform().IsChildOf(*line)) << "level " << c.level;
    // Clears the override so that the next case, which may expect the default table, does not
    // inherit this one.
    RemoteConfig::GetInstance().Reset();
  }
}

TEST_F(Track, EachCarGetsItsStripUnderItsStartPoint) {
  LevelManager& race = StartRace(6);
  const LevelHolder* holder = Object::FindObjectOfType<LevelHolder>();
  const std::vector<Transform*> roads = Roads(*holder);
  ASSERT_EQ(roads.size(), 4u);
  EXPECT_EQ(roads[0]->position(), LevelHolder::kPlayerRoadPos);
  EXPECT_EQ(roads[0]->rotation(), kIdentity);
  for (size_t slot = 0; slot < 3; ++slot) {
    // The strip's origin lies 0.92 below the start point and 2.5 behind it, with no sideways
    // shift. A car starting at z 10 would have its strip at z 7.5.
    EXPECT_EQ(roads[slot + 1]->position(), race.enemiesPos[slot]->position() + Vector3(0.0f, -0.92f, -2.5f)) << slot;
    // The strip is laid to run under the car that starts there.
    EXPECT_FLOAT_EQ(roads[slot + 1]->position().x, race.enemiesPos[slot]->position().x) << slot;
  }
  EXPECT_FLOAT_EQ(roads[0]->position().x, race.playerPos.x);
}

TEST_F(Track, TheFinishTriggerSpansEveryLaneInTheRace) {
  // These levels give 0, 1, 2 and 3 opponents in turn. Level 3 needs its own table to reach two.
  for (int level : {1, 5, 3, 6}) {
    if (level == 3) Remote("enemyCountInLevel", "0|1|2");
    LevelManager& race = StartRace(level);
    const LevelHolder* holder = Object::FindObjectOfType<LevelHolder>();
    auto* trigger = race.finishLine->GetComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    const float centre = race.finishLine->transform().position().x + trigger->center.x;
    const float half = trigger->size.x * 0.5f;
    std::vector<float> lanes{race.playerPos.x};
    // Adds just the slots in use. A start point without an opponent need not lie under the
    // trigger.
    for (int slot = 0; slot < holder->enemyCount; ++slot)
      lanes.push_back(race.enemiesPos[static_cast<size_t>(slot)]->position().x);
    for (float x : lanes) {
      // Each lane centre must lie more than a metre inside the trigger's edge, leaving room for
      // the car's width. With centre 0 and half width 10, lanes between -9 and 9 pass.
      EXPECT_GT(x, centre - half + 1.0f) << "level " << level << " lane " << x;
      EXPECT_LT(x, centre + half - 1.0f) << "level " << level << " lane " << x;
    }
    RemoteConfig::GetInstance().Reset();
  }
}

TEST_F(Track, BothSurfacesOfAThemeAreDrawn) {
  std::set<int> seen;
  // The fixture seeds Random once per test and not per race, so successive starts can draw
  // different surfaces.
  for (int race = 0; race < 20; ++race) {
    StartRace(6);
    seen.insert(RoadTextureIndex(*Object::FindObjectOfType<LevelHolder>()));
  }
  // Comparing whole sets also rejects a surface of another theme, or the -1 for an unknown
  // texture.
  EXPECT_EQ(seen, (std::set<int>{4, 5}));
}

TEST_F(Track, ThemeCadenceFollowsTheBossDensity) {
  struct Case {
    int level, density, themes, theme;
  };
  // The results follow (level - 1) / density, rounded down, then wrapped by the number of themes.
  // Level 9 at density 4 gives 8 / 4 = 2, and level 16 at density 5 with three themes gives 3,
  // which wraps to 0. With no themes the answer is 0, not a division by zero.
  const Case cases[] = {
      {1, 5, 8, 0},
      {5, 5, 8, 0},
      {6, 5, 8, 1},
      {40, 5, 8, 7},
      {41, 5, 8, 0},
      {8, 4, 8, 1},
      {9, 4, 8, 2},
      {3, 1, 8, 2},
      {6, 5, 3, 1},
      {16, 5, 3, 0},
      {6, 5, 0, 0},
      // Without boss levels the theme still moves on every five levels; stored levels below 1
      // wear level 1's theme.
      {6, 0, 8, 1},
      {6, -3, 8, 1},
      {0, 5, 8, 0},
      {-7, 5, 8, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelHolder::ThemeOfLevel(c.level, c.density, c.themes), c.theme)
        << "level " << c.level << " density " << c.density << " themes " << c.themes;
}

TEST_F(Track, OpponentCountsOutsideTheLanesAreBroughtIntoThem) {
  struct Case {
    int fromTable;
    bool boss;
    int opponents;
  };
  // Ordinary levels clamp the table's number to 0 to 3, so 7 becomes 3 and -2 becomes 0. A boss
  // level has one opponent whatever the table says, even for 0 or a negative number.
  const Case cases[] = {{0, false, 0},  {2, false, 2}, {3, false, 3}, {7, false, 3},
                        {-2, false, 0}, {0, true, 1},  {3, true, 1},  {-2, true, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(LevelHolder::EnemyCountOfLevel(c.fromTable, c.boss), c.opponents) << c.fromTable << " " << c.boss;
}

// Out-of-range indexes give an empty optional and are not clamped to the nearest valid entry, so
// callers must check before using the result.
TEST_F(Track, AThemePastTheEighthKeepsTheRoadSurface) {
  EXPECT_FALSE(LevelHolder::RoadTextureChoices(8).has_value());
  EXPECT_FALSE(LevelHolder::RoadTextureChoices(-1).has_value());
  EXPECT_FALSE(LevelHolder::FinishLineFor(4).has_value());
  EXPECT_FALSE(LevelHolder::FinishLineFor(-1).has_value());
}

TEST_F(Track, MissingEditorDataLeavesTheTrackBare) {
  // Replaces the fixture's build list with one scene, so index 0 is now an object with a
  // LevelHolder whose fields nobody has filled in. Its start must cope with that and build no
  // children.
  world().SetBuildList({SceneDef{"Bare", [] { GameObject::Create("Track")->AddComponent<LevelHolder>(); }}});
  world().LoadSceneNow(0);
  Frames(1);
  const LevelHolder* holder = Object::FindObjectOfType<LevelHolder>();
  EXPECT_EQ(holder->transform().childCount(), 0);
  // Still null from the reset in SetUp, so the bare holder has not touched the sky.
  EXPECT_EQ(RenderSettings::skybox, nullptr);
}

TEST_F(Track, TheRaceStateShowsTheTrack) {
  Remote("enemyCountInLevel", "0|2");
  StartRace(2);
  const LevelHolder* holder = Object::FindObjectOfType<LevelHolder>();
  const nlohmann::json state = RaceState();
  // Level 2 reads the second entry of "0|2", hence two opponents below, and still wears the first
  // theme.
  EXPECT_EQ(state["map"], 2);
  EXPECT_EQ(state["theme"], 0);
  EXPECT_EQ(state["enemyCount"], 2);
  EXPECT_FLOAT_EQ(state["finishZ"].get<float>(), holder->finishPos->position().z);
}

}  // namespace
}  // namespace rl::game
