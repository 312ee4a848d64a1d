// Where remote values come from at start-up: the cached copy, then the configured file.
#include "sdk/remote_sources.h"

#include "platform/app/launch_options.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/log.h"
#include "sdk/corvane.h"
#include "sdk/remote_config.h"
#include "sdk/sdk_install.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace rl {
namespace {

// Checks how remote values are parsed from a JSON file, merged with a SQLite cache on disk and
// read back through the RemoteConfig singleton. Tests either call the parser directly or write a
// file and pass it to Start, which empties the in-memory table and installs the SDK over the same
// temporary directory. Since that directory outlives a Start, a second Start in one test acts as
// the next run of the game and sees the cache the first one left. A log listener counts lines
// above Info, so tests can also require how many complaints a bad input causes.
class RemoteSources : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RemoteConfig::GetInstance().Reset();
    SetLogEcho(false);
    // The comparison adds 1 for a line of any level but Info, so an error counts here just as a
    // warning does.
    listener_ = AddLogListener([this](LogLevel level, const std::string&) { warnings_ += level != LogLevel::Info; });
  }
  void TearDown() override {
    // The listener captures `this`, so it must be gone before the fixture is destroyed; a later
    // log line would otherwise write through a dangling pointer.
    RemoveLogListener(listener_);
    SetLogEcho(true);
    Corvane::SetLog(nullptr);
    RemoteConfig::GetInstance().Reset();
    EngineTest::TearDown();
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::path path = prefs_.directory() / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // caller gets the path. An existing file of that name is replaced.
    std::ofstream(path) << text;
    return path;
  }
  /// A start of the game with `--remote-config` set to `file` (empty: none); the table starts empty.
  void Start(const std::filesystem::path& file) {
    // Without this reset a value left in memory by the previous Start could pass for one read from
    // the cache.
    RemoteConfig::GetInstance().Reset();
    LaunchOptions options;
    options.remoteConfigPath = file.string();
    InstallSdk(engine(), options, prefs_.directory());
  }
  // The fallback is a marker that no test stores, so a missing key can be told from a stored
  // value, even an empty one.
  std::string Value(const std::string& key) { return RemoteConfig::GetInstance().Get(key, "<default>"); }

  ScopedPreferenceStore prefs_{ScopedPreferenceStore::Kind::TemporaryDirectory};
  int warnings_ = 0;
  int listener_ = 0;
};

// Numbers and booleans become text, and 1e5 comes back as "100000.0", not as it was spelled. A
// null gives a pair without a value, which is distinct from the empty string of "f".
TEST_F(RemoteSources, JsonValuesArriveAsTheirText) {
  std::string error;
  auto pairs = ReadRemoteConfigFile(
      Write("r.json", R"({"a": "text", "b": 5, "c": 1.5, "d": true, "e": null, "f": "", "h": -7, "i": 1e5})"), error);
  ASSERT_TRUE(pairs) << error;
  std::map<std::string, std::optional<std::string>> got(pairs->begin(), pairs->end());
  std::map<std::string, std::optional<std::string>> want{{"a", "text"}, {"b", "5"},          {"c", "1.5"},
                                                         {"d", "true"}, {"e", std::nullopt}, {"f", ""},
                                                         {"h", "-7"},   {"i", "100000.0"}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(warnings_, 0);
}

TEST_F(RemoteSources, AListOrObjectValueIsLeftOutWithOneLineAndItsKeyKeepsItsDefault) {
  std::string error;
  auto pairs = ReadRemoteConfigFile(
      Write("r.json", R"({"ad_interval": 45, "levelArranger": [1, [2, {"x": 3}]], "cameraOffset": {"a": 1},
                         "bossLevelDensity": 4})"),
      error);
  ASSERT_TRUE(pairs) << error;
  std::map<std::string, std::optional<std::string>> got(pairs->begin(), pairs->end());
  EXPECT_EQ(got, (std::map<std::string, std::optional<std::string>>{{"ad_interval", "45"}, {"bossLevelDensity", "4"}}));
  // Two values are refused here, levelArranger and cameraOffset, yet they share a single log line.
  EXPECT_EQ(warnings_, 1);
}

TEST_F(RemoteSources, ADeeplyNestedFileIsRefusedWithoutRecursing) {
  // 50,000 levels deep: a reader that recursed, or turned the value back into text, would overflow the stack.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  // Three shapes: a deep value that is closed, one that never closes, and a deep array with no
  // object around it.
  for (const std::string& text :
       {R"({"levelArranger": )" + deep + "}", R"({"a": 1, "b": )" + std::string(50000, '[') + "}", deep}) {
    std::string error;
    EXPECT_FALSE(ParseRemoteConfig(text, error)) << text.substr(0, 40);
    EXPECT_FALSE(error.empty());
  }
  std::string nested = R"({"a": 1, "b": )";
  // Starting at 1 counts the enclosing object as the first level: with a limit of 4 this would add
  // three brackets, making four levels in all.
  for (int i = 1; i < kMaxRemoteConfigDepth; ++i) nested += "[";
  nested += std::string(kMaxRemoteConfigDepth - 1, ']') + "}";
  std::string error;
  std::vector<std::string> refused;
  auto pairs = ParseRemoteConfig(nested, error, &refused);
  ASSERT_TRUE(pairs) << "nesting up to the limit is only a refused value: " << error;
  EXPECT_EQ(refused, std::vector<std::string>{"b"});
  EXPECT_EQ(*pairs, (std::vector<RemotePair>{{"a", "1"}}));
}

TEST_F(RemoteSources, AFileThatIsNotAnObjectOfValuesIsRefused) {
  // The list mixes broken JSON (empty, unclosed, trailing comma) with valid JSON whose top level
  // is an array, a string or null.
  for (const char* text : {"", "{", "[1, 2]", "\"levelArranger\"", "{\"a\": 1,}", "null"}) {
    std::string error;
    EXPECT_FALSE(ReadRemoteConfigFile(Write("bad.json", text), error)) << text;
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_FALSE(ReadRemoteConfigFile(prefs_.directory() / "missing.json", error));
}

TEST_F(RemoteSources, TheFileOverwritesTheCachedCopyAndIsCachedForTheNextRun) {
  Start(Write("first.json", R"({"ad_interval": 45, "bossLevelDensity": "4"})"));
  // The merge goes key by key: 60 replaces the cached 45, time_scale is added, and
  // bossLevelDensity, absent from this file, survives.
  Start(Write("second.json", R"({"ad_interval": 60, "time_scale": "0.5"})"));
  EXPECT_EQ(Value("ad_interval"), "60");
  EXPECT_EQ(Value("bossLevelDensity"), "4");  // from the cache of the first run
  EXPECT_EQ(Value("time_scale"), "0.5");

  // With no file given, these values can come only from the cache, which shows that the merged
  // table was stored.
  Start({});
  EXPECT_EQ(Value("ad_interval"), "60");
  EXPECT_EQ(Value("bossLevelDensity"), "4");
  EXPECT_EQ(warnings_, 0);
}

TEST_F(RemoteSources, AMalformedFileIsReportedOnceAndChangesNothing) {
  Start(Write("good.json", R"({"rateUsShowLevel": "5"})"));
  Start(Write("broken.json", R"({"rateUsShowLevel": "9", )"));
  EXPECT_EQ(warnings_, 1);
  // Start emptied the table, so this 5 was read back from the cache after the broken file was
  // refused.
  EXPECT_EQ(Value("rateUsShowLevel"), "5");
  Start({});
  EXPECT_EQ(Value("rateUsShowLevel"), "5");  // the cache kept the last good table
}

TEST_F(RemoteSources, BadValuesArriveAsTheyAreAndReadAsTheDefaults) {
  Start(Write("bad_values.json", R"({"bossLevelDensity": "five", "is_banner_active": 1, "nitroTimer": "7,5.0.1"})"));
  RemoteConfig& config = RemoteConfig::GetInstance();
  // The text "five" is no integer, so the getter returns the fallback its caller passed.
  EXPECT_EQ(config.GetInt("bossLevelDensity", 5), 5);
  EXPECT_TRUE(config.GetBool("is_banner_active", true));
  EXPECT_FLOAT_EQ(config.GetFloat("nitroTimer", 7.0f), 7.0f);
}

// Each round fills a good cache, damages it, and starts without a file. The damaged file must be
// moved aside under a new name with one warning, and a fresh cache must then work. The null entry
// stands for overwriting the file with bytes that are no database.
TEST_F(RemoteSources, ADamagedCacheIsKeptAsideAndTheGameStartsFromTheDefaults) {
  // Rows no run of ours writes, a file that is no database, a table of another shape.
  const char* damage[] = {
      "INSERT INTO remote_config VALUES (NULL, '3');",
      "INSERT INTO remote_config VALUES (X'00ff', '3');",
      "DROP TABLE remote_config; CREATE TABLE remote_config (name TEXT);",
      nullptr,
  };
  for (const char* sql : damage) {
    SCOPED_TRACE(sql ? sql : "not a database");
    Start(Write("good.json", R"({"ad_interval": "45"})"));
    const std::filesystem::path cache = prefs_.directory() / RemoteConfigCache::kFileName;
    if (sql) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(cache.c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
      sqlite3_close(db);
    } else {
      // SQLite keeps its write-ahead log and shared memory beside the database; leftovers would
      // belong to the content being overwritten here.
      std::filesystem::remove(cache.string() + "-wal");
      std::filesystem::remove(cache.string() + "-shm");
      std::ofstream(cache, std::ios::binary | std::ios::trunc) << std::string(3000, '\x5a');
    }
    std::ifstream in(cache, std::ios::binary);
    const std::string damaged((std::istreambuf_iterator<char>(in)), {});
    warnings_ = 0;
    Start({});
    EXPECT_EQ(Value("ad_interval"), "<default>");
    EXPECT_EQ(warnings_, 1) << "one line saying where the cache went";
    std::vector<std::filesystem::path> kept;
    // Matching at position 0 anchors the prefix to the start of the name. A log moved along with
    // the database is skipped, so the count is of databases alone.
    for (const auto& entry : std::filesystem::directory_iterator(prefs_.directory()))
      if (const std::string name = entry.path().filename().string();
          name.rfind("sdk.db.broken-", 0) == 0 && !name.ends_with("-wal"))
        kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    if (!sql) {
      std::ifstream keptIn(kept[0], std::ios::binary);
      EXPECT_EQ(std::string((std::istreambuf_iterator<char>(keptIn)), {}), damaged) << "kept byte for byte";
    }
    // The new cache works for the next start.
    Start(Write("again.json", R"({"ad_interval": "50"})"));
    warnings_ = 0;
    // No file is passed this time, so the 50 has to come from the replacement cache.
    Start({});
    EXPECT_EQ(Value("ad_interval"), "50");
    EXPECT_EQ(warnings_, 0);
    // The directory is shared by the rounds, so a kept file left here would break the next round's
    // count of one.
    for (const std::filesystem::path& k : kept) {
      std::filesystem::remove(k);
      std::filesystem::remove(k.string() + "-wal");
    }
  }
}

// The first database has no remote_config at all; the second has a view of that name which would
// yield ad_interval 45 if queried. Reading the default for that key proves the view was not taken
// for the cache.
TEST_F(RemoteSources, AnotherProgramsDatabaseInTheCachesPlaceIsKeptUntouched) {
  const char* foreign[] = {
      "CREATE TABLE scores (name, score); INSERT INTO scores VALUES ('a', 1);",
      "CREATE TABLE t (key TEXT, value TEXT); INSERT INTO t VALUES ('ad_interval', '45');"
      "CREATE VIEW remote_config AS SELECT key, value FROM t;",
  };
  for (const char* sql : foreign) {
    SCOPED_TRACE(sql);
    const std::filesystem::path cache = prefs_.directory() / RemoteConfigCache::kFileName;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(cache.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    std::ifstream in(cache, std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), {});

    warnings_ = 0;
    Start(Write("good.json", R"({"bossLevelDensity": "4"})"));
    EXPECT_EQ(Value("ad_interval"), "<default>");
    EXPECT_EQ(Value("bossLevelDensity"), "4") << "the new cache takes the download";
    EXPECT_EQ(warnings_, 1);
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(prefs_.directory()))
      if (entry.path().filename().string().rfind("sdk.db.broken-", 0) == 0) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u) << "nothing but the file itself: no log was started in it";
    std::ifstream keptIn(kept[0], std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(keptIn)), {}), original) << "kept byte for byte";
    std::filesystem::remove(kept[0]);
    // The next round creates its own tables at this path, so the new cache and its side files must
    // go first.
    std::filesystem::remove(cache);
    std::filesystem::remove(cache.string() + "-wal");
    std::filesystem::remove(cache.string() + "-shm");
  }
}

// Paths from the option and the environment come back as given, though nothing exists there. The
// data directory's remote-config.json counts only once it exists, which is why the empty result is
// checked before the file is written.
TEST_F(RemoteSources, TheOptionComesBeforeTheEnvironmentBeforeTheDataDirectory) {
  std::filesystem::path data = prefs_.directory();
  auto noEnv = [](const char*) -> const char* { return nullptr; };
  auto withEnv = [](const char* name) -> const char* {
    return std::string(name) == "REDLINE_REMOTE_CONFIG" ? "/from/env.json" : nullptr;
  };
  EXPECT_EQ(ConfiguredRemoteConfigPath("/from/option.json", withEnv, data), "/from/option.json");
  EXPECT_EQ(ConfiguredRemoteConfigPath("", withEnv, data), "/from/env.json");
  EXPECT_EQ(ConfiguredRemoteConfigPath("", noEnv, data), "");
  Write("remote-config.json", "{}");
  EXPECT_EQ(ConfiguredRemoteConfigPath("", noEnv, data), data / "remote-config.json");
}

}  // namespace
}  // namespace rl
