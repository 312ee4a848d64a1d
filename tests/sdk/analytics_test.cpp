// Analytics events: kept in memory in order, appended as JSON lines, never failing the game; and
// the `remote` and `analytics` parts of the automation layer.
#include "sdk/corvane.h"

#include "platform/app/automation.h"
#include "platform/app/launch_options.h"
#include "platform/app/script_runner.h"
#include "platform/device/device.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/log.h"
#include "sdk/remote_config.h"
#include "sdk/sdk_install.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace rl {
namespace {

// Checks that events land in memory in order and, when a log is set, as one JSON line each in a
// file. Corvane and the remote configuration are shared by the whole process, so the fixture
// resets both before and after each test. Every test has a directory of its own under the
// temporary path, from which Lines reads the log back, and Run feeds single script lines to the
// engine. A fixed device clock makes the time stamps predictable.
class Analytics : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Corvane::Reset();
    RemoteConfig::GetInstance().Reset();
    // The test name in the path keeps the tests from reading each other's log files.
    directory_ = std::filesystem::temp_directory_path() /
                 ("redline-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override {
    // The log is dropped before the directory it writes to is removed.
    Corvane::SetLog(nullptr);
    Corvane::Reset();
    RemoteConfig::GetInstance().Reset();
    std::filesystem::remove_all(directory_);
    EngineTest::TearDown();
  }
  std::vector<nlohmann::json> Lines() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(directory_ / AnalyticsLog::kFileName);
    // Parsing throws on a line that is not complete JSON, so a broken or partly written line fails
    // the test that reads it.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  void Run(const std::string& line) {
    ScriptRunner runner(engine(), 1.0 / 60.0, out_, out_);
    runner.RunLine(line, 1);
  }

  ScopedDeviceFakes device_{DateTime{2024, 6, 15, 12, 30, 5}};
  std::filesystem::path directory_;
  std::ostringstream out_;
};

TEST_F(Analytics, EventsAreKeptInOrderWithTheirLevelAndParameters) {
  Corvane::LevelStarted(4);
  // The three values are an int, a double and a string, and each must keep its type on the way to
  // JSON: "61" stays text and does not become a number.
  Corvane::Event("user_changedGear", 4,
                 Params::New().Set("previousGear", 2).Set("newGear", 3.0).Set("currentSpeed", "61"));
  Corvane::LevelFailed(4);
  Corvane::LevelCompleted(5, nullptr);

  ASSERT_EQ(Corvane::events().size(), 4u);
  EXPECT_EQ(Corvane::events()[0].type, "level_started");
  EXPECT_EQ(Corvane::events()[2].type, "level_failed");
  EXPECT_EQ(Corvane::events()[3].type, "level_completed");
  // Completing level 5 does not move the current level, which stays at the 4 that was started.
  EXPECT_EQ(Corvane::currentLevel(), 4);
  nlohmann::json gear = Corvane::ToJson(Corvane::events()[1]);
  EXPECT_EQ(gear["params"], (nlohmann::json{{"previousGear", 2}, {"newGear", 3.0}, {"currentSpeed", "61"}}));
  // An event without parameters has null here and not an empty object.
  EXPECT_TRUE(Corvane::ToJson(Corvane::events()[0])["params"].is_null());
}

TEST_F(Analytics, EachEventIsOneJsonLineOfTheSession) {
  Corvane::SetLog(std::make_unique<AnalyticsLog>(directory_ / AnalyticsLog::kFileName, "s1"));
  Corvane::LevelStarted(2);
  Corvane::Event("user_engineFire", 2, Params::New().Set("gear", 5));
  std::vector<nlohmann::json> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["type"], "user_engineFire");
  EXPECT_EQ(lines[1]["level"], 2);
  EXPECT_EQ(lines[1]["params"]["gear"], 5);
  EXPECT_EQ(lines[1]["session"], "s1");
  EXPECT_EQ(lines[1]["time"], "2024-06-15 12:30:05");
}

TEST_F(Analytics, ALogThatCannotBeWrittenNeverReachesTheGame) {
  SetLogEcho(false);
  int warnings = 0;
  int listener = AddLogListener([&](LogLevel level, const std::string&) { warnings += level == LogLevel::Warning; });
  // The parent directories do not exist, so the log cannot be written. Both events must still be
  // kept in memory, and the two failed writes together give one warning, not one each.
  Corvane::SetLog(std::make_unique<AnalyticsLog>(directory_ / "no" / "such" / "dir" / "a.jsonl", "s"));
  Corvane::LevelStarted(1);
  Corvane::LevelCompleted(1);
  RemoveLogListener(listener);
  SetLogEcho(true);
  EXPECT_EQ(Corvane::events().size(), 2u);
  EXPECT_EQ(warnings, 1);
}

TEST_F(Analytics, AProfileMovedAsideIsNotedInTheLogButIsNoGameEvent) {
  // Puts plain text where the preference database belongs, which forces Open to recover and leave
  // a recovery message.
  std::ofstream(directory_ / PreferenceStore::kFileName) << "this is no database, just some text";
  SetLogEcho(false);
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(directory_);
  SetLogEcho(true);
  ASSERT_TRUE(store);
  ASSERT_FALSE(store->recoveryMessage().empty());
  // The recovered store has to be the installed one while InstallSdk runs, since its recovery is
  // what ends up in the log. The previous store is put back afterwards so that later tests do not
  // inherit this one.
  std::unique_ptr<PreferenceStore> previous = PlayerPrefs::Install(std::move(store));
  InstallSdk(engine(), LaunchOptions{}, directory_);
  PlayerPrefs::Install(std::move(previous));

  std::vector<nlohmann::json> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["type"], "profile_store_recovered");
  EXPECT_NE(lines[0]["message"].get<std::string>().find("broken"), std::string::npos) << lines[0].dump();
  // The recovery goes to the log file only; the events in memory stay those of the game.
  EXPECT_TRUE(Corvane::events().empty());
}

TEST_F(Analytics, TheStateShowsEventsAndTheRemoteTable) {
  RegisterCoreAutomation(engine());
  RegisterSdkAutomation(engine());
  Run("remote levelArranger 3:7");
  // Everything after the key is the value, spaces included, so no quotes are needed. An empty
  // value has to be written as a pair of quotes, as in the next line.
  Run("remote notificationTitle Race me tomorrow");
  Run("remote discardLevel \"\"");
  Corvane::Event("user_shop_open", 3);
  Automation& automation = engine().automation();
  EXPECT_EQ(automation.Lookup("remote.levelArranger"), "3:7");
  EXPECT_EQ(automation.Lookup("remote.notificationTitle"), "Race me tomorrow");
  EXPECT_EQ(automation.Lookup("remote.discardLevel"), "");
  EXPECT_EQ(automation.Lookup("analytics.0.type"), "user_shop_open");
  EXPECT_EQ(automation.Lookup("analytics.0.level"), 3);
  EXPECT_EQ(RemoteConfig::GetInstance().Get("levelArranger", ""), "3:7");
}

TEST_F(Analytics, RemoteWithoutAValueIsABadScript) {
  RegisterCoreAutomation(engine());
  RegisterSdkAutomation(engine());
  try {
    Run("remote levelArranger");
    FAIL() << "accepted a remote command without a value";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.exitCode(), 2);
  }
}

}  // namespace
}  // namespace rl
