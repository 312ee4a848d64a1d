// Bad options and bad values from outside, as the player's machine would meet them: options and
// scripts that cannot be run are refused with exit 2 and a line saying why; remote values the game
// cannot use fall back to the defaults at this start and at every later one.
#include "scenario/headless_run.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace rl::testing {
namespace {

// Each case runs on a fresh profile, and its message is looked for anywhere in stderr, so text
// around it may change. The values sit just outside the accepted ranges: 100000001 is one past the
// largest frame count. The last check takes the lower bound itself, 0.0001, which must run.
TEST(HostileOptions, RunsThatCannotWorkAreRefusedWithTwoAndALine) {
  struct Case {
    const char* options;
    const char* message;
  } const cases[] = {
      {"--frame-dt 1e-9 --frames 1", "--frame-dt takes seconds from 0.0001 to 1"},
      {"--frame-dt 1.5 --frames 1", "--frame-dt takes seconds from 0.0001 to 1"},
      {"--screenshot /tmp/redline-headless.png --frames 2", "--screenshot needs a window"},
      {"--script /tmp", "cannot read script '/tmp': it is a directory"},
      {"--frames 100000001", "--frames takes a frame count from 0 to 100000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const HeadlessRun run = RunRedline(c.options);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_EQ(RunRedline("--frame-dt 0.0001 --frames 1").exitCode, 0) << "the shortest frame time is taken";
}

// The three starts share one profile and their order matters. Only the first file carries
// time_scale, so the second and third can print it only from what the first left cached.
TEST(HostileRemoteValues, AreHarmlessWhenTheyArriveAndAtEveryLaterStart) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "redline-hostile-XXXXXX").string();
  const fs::path dir = ::mkdtemp(pattern.data());
  const fs::path values = dir / "values.json", deep = dir / "deep.json";
  std::ofstream(values) << R"({"time_scale": 1e38, "bossLevelDensity": 167000000, "baseOfSpeedCost": -2147483648})";
  // The brackets balance, so this is well-formed JSON nested 50000 arrays deep; a reader that
  // recurses once per level would need that many stack frames.
  std::ofstream(deep) << R"({"levelArranger": )" << std::string(50000, '[') << std::string(50000, ']') << "}";
  const std::string script =
      "frames 120\nprint time.scale\nprint time.time\nprint race.bossLevelDensityLocal\nprint remote.time_scale\n";
  const std::string starts[] = {"--remote-config '" + values.string() + "'", "--remote-config '" + deep.string() + "'",
                                ""};
  for (const std::string& options : starts) {
    SCOPED_TRACE(options.empty() ? "the next start, from the cached copy" : options);
    const auto started = std::chrono::steady_clock::now();
    const HeadlessRun run = RunRedline(options, script, dir / "profile");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
    // The cached value prints as a string, in the form a JSON writer gives the number rather than
    // the file's own spelling, 1e38.
    EXPECT_EQ(run.Printed("remote.time_scale"), "1e+38") << "the value stays cached as it came";
    EXPECT_EQ(run.Printed("time.scale"), 1.0) << "but is no time scale: the default";
    // 120 frames make 2 seconds at 1/60 s each when the scale is 1; the tolerance is little more
    // than one frame.
    EXPECT_NEAR(run.Printed("time.time").get<double>(), 2.0, 0.02);
    EXPECT_EQ(run.Printed("race.bossLevelDensityLocal"), 167000000);
  }
  fs::remove_all(dir);
}

TEST(HostileRemoteValues, ACacheAnOlderBuildWroteIsReadOnlyAsTheReadingSitesAllow) {
  // What a build that still took lists cached: a list as its JSON text, and values no site takes.
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "redline-hostile-XXXXXX").string();
  // The profile is a subdirectory, so removing its parent at the end clears everything; RunRedline
  // does not delete a profile it was given.
  const fs::path profile = fs::path(::mkdtemp(pattern.data())) / "profile";
  fs::create_directories(profile);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((profile / "sdk.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, "CREATE TABLE remote_config (key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr, nullptr),
      SQLITE_OK);
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  // The byte c3 opens a two-byte UTF-8 sequence that nothing completes, so that text is invalid.
  const std::pair<std::string, std::string> rows[] = {
      {"levelArranger", deep},        {"time_scale", "1e38"},           {"baseOfSpeedCost", "-2147483648"},
      {"cameraOffset", "2147483647"}, {"notificationTitle", "caf\xc3"}, {"enemyCountInLevel", "[[[1]]]|[[[9]]]"},
  };
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO remote_config VALUES (?1, ?2)", -1, &insert, nullptr), SQLITE_OK);
  for (const auto& [key, value] : rows) {
    sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_reset(insert);
  }
  // The statement goes first, because sqlite3_close refuses with SQLITE_BUSY while one is open.
  // Both come before the run, so the game opens the database with no connection left here.
  sqlite3_finalize(insert);
  sqlite3_close(db);

  // The dump has to come last, since Dumped reads from its opening brace to the end of the output.
  const HeadlessRun run = RunRedline(
      "",
      "pref level 2\nload 1\nframes 120\nprint time.scale\nprint race.levelEnemyCount\nprint hud.cameraOffset\ndump\n",
      profile);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.Printed("time.scale"), 1.0);
  EXPECT_EQ(run.Printed("race.levelEnemyCount"), 3) << "the second level's entry is no count: the default";
  EXPECT_EQ(run.Printed("hud.cameraOffset"), 0);
  // Dumped parses without exceptions, so invalid UTF-8 in the output would show up here as a
  // discarded value.
  EXPECT_FALSE(run.Dumped().is_discarded()) << "the cached text that is not UTF-8 still prints";
  fs::remove_all(profile.parent_path());
}

}  // namespace
}  // namespace rl::testing
