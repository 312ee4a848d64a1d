// The plain and pair lists of remote texts: every separator splits, bad entries count as missing.
#include "game/core/list_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace rl::game {
namespace {

// Tables of short texts pin down how list texts are split, looked up by position and read as
// pairs. A malformed entry is dropped or reported as missing without disturbing its neighbours.
TEST(ListText, EverySeparatorSplitsAndEmptyPiecesAreEntries) {
  struct Case {
    const char* text;
    std::vector<std::string> entries;
  };
  // The number of entries is the number of separators plus one, so "|" gives two empty entries and
  // the empty text gives one, not none.
  const Case cases[] = {
      {"100|100|100", {"100", "100", "100"}},
      {"", {""}},
      {"|", {"", ""}},
      {"|5", {"", "5"}},
      {"5|", {"5", ""}},
      {"1||3", {"1", "", "3"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (std::string_view e : SplitEntries(c.text, '|')) got.emplace_back(e);
    EXPECT_EQ(got, c.entries) << '"' << c.text << '"';
  }
}

TEST(ListText, PlainEntryKBelongsToLevelK) {
  struct Case {
    const char* text;
    int k;
    std::optional<int32_t> entry;
  };
  // k counts from 1, and a bad entry still takes up its place: in "100|abc|140" entry 2 is missing
  // and entry 3 is still 140. Spaces around a number are ignored, while a fraction or a number too
  // large for 32 bits is missing rather than rounded or clamped.
  const Case cases[] = {
      {"100|120|140", 1, 100},
      {"100|120|140", 3, 140},
      {"100|120|140", 4, std::nullopt},
      {"100|120|140", 0, std::nullopt},
      {"100|120|140", -1, std::nullopt},
      {" 80 | -5 ", 2, -5},
      {"100||140", 2, std::nullopt},
      {"100|abc|140", 2, std::nullopt},
      {"100|abc|140", 3, 140},
      {"1.5", 1, std::nullopt},
      {"", 1, std::nullopt},
      {"9999999999", 1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainListEntry(c.text, c.k), c.entry) << '"' << c.text << "\" entry " << c.k;
}

TEST(ListText, PairListKeepsWellFormedEntriesInOrder) {
  using Pairs = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(ParsePairList("1:1|2:2|100:5"), (Pairs{{1, 1}, {2, 2}, {100, 5}}));
  EXPECT_EQ(ParsePairList(" 3 : 7 "), (Pairs{{3, 7}}));
  EXPECT_EQ(ParsePairList(""), Pairs{});
  // Only the first and last entries have exactly one colon with a number on both sides; the five
  // between them are skipped.
  EXPECT_EQ(ParsePairList("1:1|7|2:x|3:3:3|:4|5:|4:-2"), (Pairs{{1, 1}, {4, -2}}));
}

}  // namespace
}  // namespace rl::game
