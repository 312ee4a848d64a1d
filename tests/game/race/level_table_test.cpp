// Which map each level races on, from the discard list, the level table and the cycling rule.
#include "game/race/level_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace rl::game {
namespace {

// Each entry reads level:map, with "|" between entries. Levels 1 to 42 have the map of their own
// number, and then the table jumps to 100:5. Levels 43 to 99 have no entry, so the default table
// exercises both the lookup and the cycling, and 100:5 shows that an entry is found by its level
// and not by its position.
constexpr const char* kDefaultTable =
    "1:1|2:2|3:3|4:4|5:5|6:6|7:7|8:8|9:9|10:10|11:11|12:12|13:13|14:14|15:15|16:16|17:17|18:18|19:19|20:20|21:21|"
    "22:22|23:23|24:24|25:25|26:26|27:27|28:28|29:29|30:30|31:31|32:32|33:33|34:34|35:35|36:36|37:37|38:38|39:39|"
    "40:40|41:41|42:42|100:5";

std::vector<int> Range(int from, int to) {
  std::vector<int> out;
  for (int m = from; m <= to; ++m) out.push_back(m);
  return out;
}

// The threshold of 10 is fixed and does not depend on the template count: with 9 templates the
// cycling list is empty, which is the case LevelsPastTheListsStaySafe builds on.
TEST(MapLists, WithoutDiscardsEveryMapIsInPlayAndMapsFromTenCycle) {
  MapLists lists = BuildMapLists(20, "");
  EXPECT_EQ(lists.avaible, Range(1, 20));
  EXPECT_EQ(lists.repeated, Range(10, 20));
  EXPECT_TRUE(BuildMapLists(9, "").repeated.empty());
}

TEST(MapLists, DiscardedMapsLeaveBothLists) {
  MapLists lists = BuildMapLists(15, "2|12");
  EXPECT_EQ(lists.avaible, (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15}));
  EXPECT_EQ(lists.repeated, (std::vector<int>{10, 11, 13, 14, 15}));
}

TEST(MapLists, DiscardEntriesThatAreNotNumbersDiscardNothing) {
  EXPECT_EQ(BuildMapLists(5, "2|x||").avaible, (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(BuildMapLists(5, "abc").avaible, Range(1, 5));
}

struct MapCase {
  const char* what;
  int mapCount;
  const char* discard;
  const char* table;
  int level;
  int map;
};

TEST(ChooseMap, EachLevelGetsItsMap) {
  const MapCase cases[] = {
      {"level 1 on the default table", 42, "", kDefaultTable, 1, 1},
      {"the table's last level", 42, "", kDefaultTable, 42, 42},
      {"past the table, cycling from map 10", 42, "", kDefaultTable, 43, 10},
      {"level 100 from the table", 42, "", kDefaultTable, 100, 5},
      {"3:7 with 10 templates", 10, "", "3:7", 3, 7},
      {"3:7 with 7 templates: map 7 is not below 7", 7, "", "3:7", 3, 3},
      {"a table entry on a discarded map", 10, "7", "3:7", 3, 3},
      {"map 0 in the table", 10, "", "3:0", 3, 3},
      {"a negative map in the table", 10, "", "3:-4", 3, 3},
      {"the first occurrence counts", 10, "", "3:7|3:8", 3, 7},
      {"a malformed entry is missing", 10, "", "3:x|3:8", 3, 8},
      {"an empty table takes the available list", 15, "", "", 4, 4},
      {"discard 2|12, level 14 cycles to 10", 15, "2|12", "", 14, 10},
      {"discard 2|12, level 15 cycles to 11", 15, "2|12", "", 15, 11},
      {"discard 2|12, level 13 is the last available", 15, "2|12", "", 13, 15},
  };
  for (const MapCase& c : cases) {
    // The lists depend only on the template count and the discards, so each case builds its own,
    // while the table goes to ChooseMap as text.
    MapLists lists = BuildMapLists(c.mapCount, c.discard);
    EXPECT_EQ(ChooseMap(c.level, c.mapCount, lists, c.table), c.map) << c.what;
  }
}

TEST(ChooseMap, TwentyTemplatesCycleMapsTenToTwenty) {
  MapLists lists = BuildMapLists(20, "");
  std::vector<int> got;
  // Levels 1 to 19 come from the table. From level 20 on, the table's maps are not below 20, so
  // level 20 takes the 20th available map. Levels 21 to 31 then cycle through the eleven maps 10
  // to 20, and 32 and 33 start again at 10 and 11.
  for (int level = 1; level <= 33; ++level) got.push_back(ChooseMap(level, 20, lists, kDefaultTable));
  std::vector<int> want = Range(1, 20);
  for (int m : Range(10, 20)) want.push_back(m);
  want.push_back(10);
  want.push_back(11);
  EXPECT_EQ(got, want);
  // Map 20 is never taken from the table (20 is not below 20), but level 20 reaches it anyway.
  EXPECT_EQ(ChooseMap(100, 20, lists, kDefaultTable), 5);
}

TEST(ChooseMap, LevelsPastTheListsStaySafe) {
  // No map of 10 or above: the available list itself is cycled.
  MapLists fewMaps = BuildMapLists(4, "");
  // With four available maps, level 5 gives index (5 - 4 - 1) % 4 = 0, which is map 1, and level
  // 11 gives 6 % 4 = 2, which is map 3.
  EXPECT_EQ(ChooseMap(5, 4, fewMaps, ""), 1);
  EXPECT_EQ(ChooseMap(11, 4, fewMaps, ""), 3);
  // Every map discarded, or no templates at all: nothing to place.
  EXPECT_EQ(ChooseMap(1, 3, BuildMapLists(3, "1|2|3"), ""), 0);
  // The table does name map 1 for level 1, but 1 is not below a count of 0, so the entry is
  // refused and 0 comes back.
  EXPECT_EQ(ChooseMap(1, 0, BuildMapLists(0, ""), kDefaultTable), 0);
  // A stored level of 0 or below races the first level's map.
  MapLists lists = BuildMapLists(20, "");
  EXPECT_EQ(ChooseMap(0, 20, lists, ""), 1);
  // The table is searched with the level as stored, so an entry for -7 is found. Only when there
  // is none does the level count as 1.
  EXPECT_EQ(ChooseMap(-7, 20, lists, "-7:9"), 9);
  EXPECT_EQ(ChooseMap(-7, 20, lists, ""), 1);
  // The largest int must not overflow on its way to an index: 2147483626 % 11 is 2, so the
  // expected map is 12.
  EXPECT_EQ(ChooseMap(2147483647, 20, lists, ""), 10 + (2147483647 - 20 - 1) % 11);
}

}  // namespace
}  // namespace rl::game
