// The event race controller's cycle of four tracks and its opponent strength.
#include "game/event/race/level_manager_event.h"

#include <gtest/gtest.h>

namespace rl::game {
namespace {

// The remainder is never negative, unlike that of the C++ % operator: -1 gives 3 and -4 gives 0.
// Level 102 is 25 × 4 + 2, so it gives 2.
TEST(EventTracks, TheEventLevelPicksTrackOpponentAndNameModFour) {
  struct Case {
    int eventLevel;
    int index;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 1}, {8, 0}, {102, 2}, {0, 0}, {-1, 3}, {-4, 0}};
  for (const Case& c : cases) EXPECT_EQ(LevelManagerEvent::TrackIndexOf(c.eventLevel), c.index) << c.eventLevel;
}

// Entries are percentages counted from level 1: level 2 reads 90 and gives 0.9. A level before or
// past the list, or an entry that is no number, gives 1.
TEST(EventTracks, StrengthIsTheEventLevelsEntryElseOne) {
  struct Case {
    const char* list;
    int eventLevel;
    float strength;
  } cases[] = {
      {"80|90|100|110", 2, 0.9f},   {"80|90|100|110", 4, 1.1f},
      {"80|90|100|110", 5, 1.0f},   {LevelManagerEvent::kDefaultEnemyPower, 3, 1.0f},
      {LevelManagerEvent::kDefaultEnemyPower, 9, 1.0f}, {"80|oops|100", 2, 1.0f},
      {"80|90", 0, 1.0f},           {"", 1, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(LevelManagerEvent::EnemyPowerOf(c.list, c.eventLevel), c.strength)
        << c.list << " at " << c.eventLevel;
}

}  // namespace
}  // namespace rl::game
