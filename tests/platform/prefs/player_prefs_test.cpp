// PlayerPrefs: typed values, defaults, deletes, persistence and what the automation layer sees.
#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <limits>

namespace rl {
namespace {

// Typed values go in through the static PlayerPrefs calls and are read back from whichever store
// is installed. Nearly every test first opens a ScopedPreferenceStore, so its keys stay apart from
// those of other tests. Kind picks the setter that Write uses, which lets one loop try each stored
// type against each getter. Two tests reach past the static calls: one counts database writes on
// the store itself, the other reopens it to see what was kept.
enum class Kind { Int, Float, String };

// The values 7, 2.5 and "seven" differ from the defaults passed by the reading test (-1, -1.0 and
// "none"), so a fallback can't be mistaken for a stored value.
void Write(Kind kind, const char* key) {
  if (kind == Kind::Int) PlayerPrefs::SetInt(key, 7);
  if (kind == Kind::Float) PlayerPrefs::SetFloat(key, 2.5f);
  if (kind == Kind::String) PlayerPrefs::SetString(key, "seven");
}

TEST(PlayerPrefs, AValueReadsBackOnlyAsTheTypeItWasWrittenWith) {
  ScopedPreferenceStore scope;
  const Kind kinds[] = {Kind::Int, Kind::Float, Kind::String};
  for (Kind written : kinds) {
    PlayerPrefs::DeleteAll();
    Write(written, "k");
    SCOPED_TRACE(static_cast<int>(written));
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
    // There is no conversion between types: after the int 7 is written, GetFloat gives its default
    // -1.0 rather than 7.0, and GetString gives "none".
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), written == Kind::Int ? 7 : -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), written == Kind::Float ? 2.5f : -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), written == Kind::String ? "seven" : "none");
  }
}

TEST(PlayerPrefs, AMissingKeyReadsAsZeroOrEmptyOrTheGivenDefault) {
  ScopedPreferenceStore scope;
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("level"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("level"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("level", 0.5f), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("username", "You"), "You");
  // Reading never creates the key.
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST(PlayerPrefs, WritingAnotherTypeReplacesTheValueAndItsType) {
  ScopedPreferenceStore scope;
  PlayerPrefs::SetInt("lastIntersititalShowTime", 3);
  PlayerPrefs::SetFloat("lastIntersititalShowTime", 12.25f);
  // The float is not truncated to 12 and the old 3 is gone, so the int read falls back to -1. A
  // key holds one value, whatever its type.
  EXPECT_EQ(PlayerPrefs::GetInt("lastIntersititalShowTime", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("lastIntersititalShowTime"), 12.25f);
  EXPECT_EQ(PlayerPrefs::Keys().size(), 1u);
}

TEST(PlayerPrefs, DeleteRemovesOneKeyAndDeleteAllRemovesEvery) {
  ScopedPreferenceStore scope;
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetString("c", "x");
  PlayerPrefs::DeleteKey("b");
  // Deleting an absent key must leave the others alone, which the key list below confirms.
  PlayerPrefs::DeleteKey("never-written");
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_EQ(PlayerPrefs::GetInt("b", 9), 9);
  EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"a", "c"}));
  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(PlayerPrefs::Keys().empty());
  PlayerPrefs::SetInt("a", 3);  // usable after DeleteAll
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
}

TEST(PlayerPrefs, KeysAreSortedByTheirBytes) {
  ScopedPreferenceStore scope;
  // Byte order puts capitals before small letters, so "Zeta" precedes "alpha". It also ignores
  // numeric value: "carLocked_10" precedes "carLocked_2" because '1' sorts before '2'.
  for (const char* key : {"carLocked_2", "carLocked_10", "Zeta", "alpha", "carLocked_0"}) PlayerPrefs::SetInt(key, 0);
  EXPECT_EQ(PlayerPrefs::Keys(),
            (std::vector<std::string>{"Zeta", "alpha", "carLocked_0", "carLocked_10", "carLocked_2"}));
}

TEST(PlayerPrefs, WithoutAnInstalledStoreCallsUseAPrivateMemoryStore) {
  // Uninstall hands over the installed store; it is kept here and put back at the end so that
  // later tests find what was there before.
  std::unique_ptr<PreferenceStore> previous = PlayerPrefs::Uninstall();
  PlayerPrefs::SetInt("totalCoin", -50);  // negative values are stored as they are
  EXPECT_EQ(PlayerPrefs::GetInt("totalCoin"), -50);
  EXPECT_TRUE(PlayerPrefs::store().path().empty());
  {
    // The scope's store takes the place of the private one, so totalCoin is not visible inside it,
    // and the key written inside is gone once the scope ends.
    ScopedPreferenceStore scope;
    EXPECT_FALSE(PlayerPrefs::HasKey("totalCoin"));
    PlayerPrefs::SetInt("inner", 1);
  }
  EXPECT_FALSE(PlayerPrefs::HasKey("inner"));
  PlayerPrefs::Install(std::move(previous));
}

TEST(PlayerPrefs, AnUnchangedWriteSkipsTheDatabase) {
  ScopedPreferenceStore scope;
  PreferenceStore& store = scope.store();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The last column is the number of database writes for both Set calls together: 1 means the
  // second was skipped. Plain float comparison would get two rows wrong, since NaN never equals
  // itself and 0.0 equals -0.0, yet the rows expect 1 and 2. Int 1 and float 1 also count as
  // different, because the type is part of the value.
  struct Case {
    const char* what;
    PrefValue first, second;
    int64_t writes;
  } const cases[] = {
      {"same int", 1, 1, 1},
      {"changed int", 1, 2, 2},
      {"same text", std::string("You"), std::string("You"), 1},
      {"same float", 0.5f, 0.5f, 1},
      {"NaN twice", nan, nan, 1},
      {"zero then negative zero", 0.0f, -0.0f, 2},
      {"int 1 then float 1", 1, 1.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.DeleteAll();
    // Taken after DeleteAll, so clearing the previous case's key is not counted.
    int64_t before = store.databaseWrites();
    store.Set("k", c.first);
    store.Set("k", c.second);
    EXPECT_EQ(store.databaseWrites() - before, c.writes);
    EXPECT_EQ(TypeOf(*store.Find("k")), TypeOf(c.second));
  }
}

TEST(PlayerPrefs, EveryValueSurvivesAReopenExactly) {
  ScopedPreferenceStore scope(ScopedPreferenceStore::Kind::TemporaryDirectory);
  // The explicit length keeps the zero byte and what follows it; built from the bare literal, the
  // string would end after "a".
  const std::string withNul("a\0b", 3);
  PlayerPrefs::SetInt("intMin", std::numeric_limits<int>::min());
  PlayerPrefs::SetInt("intMax", std::numeric_limits<int>::max());
  PlayerPrefs::SetFloat("tenth", 0.1f);
  PlayerPrefs::SetFloat("negZero", -0.0f);
  PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetFloat("denormal", std::numeric_limits<float>::denorm_min());
  PlayerPrefs::SetFloat("max", std::numeric_limits<float>::max());
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::SetString("username", "Çağrı 🏁");
  PlayerPrefs::SetString("nul", withNul);
  // Keys and texts are bound, never spliced into SQL.
  PlayerPrefs::SetString("x'); DROP TABLE prefs; --", "'\"; DELETE FROM prefs; --");
  PlayerPrefs::SetInt("deleted", 1);
  PlayerPrefs::DeleteKey("deleted");

  scope.Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("intMin"), std::numeric_limits<int>::min());
  EXPECT_EQ(PlayerPrefs::GetInt("intMax"), std::numeric_limits<int>::max());
  EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
  float negZero = PlayerPrefs::GetFloat("negZero", 1.0f);
  // Negative zero equals 0.0, so only the sign bit shows that it survived. The default of 1.0
  // makes a missing key fail here.
  EXPECT_TRUE(negZero == 0.0f && std::signbit(negZero));
  EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(PlayerPrefs::GetFloat("denormal"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(PlayerPrefs::GetFloat("max"), std::numeric_limits<float>::max());
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  // The default "absent" separates a stored empty string from a key that was lost.
  EXPECT_EQ(PlayerPrefs::GetString("empty", "absent"), "");
  EXPECT_EQ(PlayerPrefs::GetString("username"), "Çağrı 🏁");
  EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
  EXPECT_EQ(PlayerPrefs::GetString("x'); DROP TABLE prefs; --"), "'\"; DELETE FROM prefs; --");
  EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));
  EXPECT_EQ(PlayerPrefs::Keys().size(), 12u);  // every key written above but "deleted"
  EXPECT_TRUE(scope.store().CheckIntegrity());

  PlayerPrefs::DeleteAll();
  // A second reopen shows that DeleteAll reached the disk and did not merely clear the values in
  // memory.
  scope.Reopen();
  EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST(PlayerPrefs, TheJsonViewShowsEachValueAsItsType) {
  ScopedPreferenceStore scope;
  PlayerPrefs::SetInt("level", 1);
  PlayerPrefs::SetFloat("lastIntersititalShowTime", 0.1f);
  PlayerPrefs::SetFloat("whole", 2.0f);
  PlayerPrefs::SetString("username", "You");
  nlohmann::json json = PlayerPrefs::ToJson();
  EXPECT_TRUE(json["level"].is_number_integer());
  EXPECT_EQ(json["level"], 1);
  // The float shows as the decimal that was written, so a script's 0.1 matches it.
  EXPECT_TRUE(json["lastIntersititalShowTime"].is_number_float());
  // Widening 0.1f straight to double gives about 0.1000000015, which is not equal to 0.1. The
  // comparison holds only if the view goes through the short decimal form.
  EXPECT_EQ(json["lastIntersititalShowTime"].get<double>(), 0.1);
  // A whole-numbered float stays a float in the view, so 2.0 is not shown as the integer 2.
  EXPECT_TRUE(json["whole"].is_number_float());
  EXPECT_EQ(json["username"], "You");
  EXPECT_FALSE(json.contains("sessionStart"));
  EXPECT_EQ(json.size(), 4u);
}

}  // namespace
}  // namespace rl
