// The `profile` state and the `pref` command, as a script sees them; where the profile lives.
#include "platform/prefs/data_directory.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_install.h"

#include "platform/app/automation.h"
#include "platform/app/script_runner.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>

namespace rl {
namespace {

// Script lines are run against a real engine and their effect is checked twice, through
// PlayerPrefs and through the automation lookup a script would use. The fixture registers the core
// and preference automation on the engine and gives each test its own preference store. The data
// directory test at the end needs none of this: it calls the resolver directly with a made-up
// environment.
class PrefsAutomation : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterCoreAutomation(engine());
    RegisterPreferenceAutomation(engine());
  }
  void Run(const std::string& line) {
    // Each call gets a new runner, so successive lines share only the engine, the preference store
    // and the output stream.
    ScriptRunner runner(engine(), 1.0 / 60.0, out_, out_);
    runner.RunLine(line, 1);
  }
  nlohmann::json State(const std::string& path) { return engine().automation().Lookup(path); }

  ScopedPreferenceStore prefs_;
  std::ostringstream out_;
};

TEST_F(PrefsAutomation, PrefWritesTheTypeItsLiteralNames) {
  Run("pref level 5");
  Run("pref lastIntersititalShowTime 12.5");
  Run("pref username \"Ali Veli\"");
  Run("pref totalCoin -40");
  // An exponent alone makes a literal a float, even without a decimal point, so 1e-3 is stored as
  // 0.001f.
  Run("pref tiny 1e-3");
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("lastIntersititalShowTime"), 12.5f);
  EXPECT_EQ(PlayerPrefs::GetString("username"), "Ali Veli");
  EXPECT_EQ(PlayerPrefs::GetInt("totalCoin"), -40);
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 0.001f);

  EXPECT_EQ(State("profile.level"), 5);
  EXPECT_TRUE(State("profile.level").is_number_integer());
  EXPECT_EQ(State("profile.lastIntersititalShowTime"), 12.5);
  EXPECT_EQ(State("profile.username"), "Ali Veli");
  EXPECT_TRUE(State("profile.sessionStart").is_null());  // absent keys are absent
}

TEST_F(PrefsAutomation, ABadLiteralIsAScriptErrorAndWritesNothing) {
  // The seeded 3 lets the loop below notice a refused line that still overwrote or removed the
  // value.
  PlayerPrefs::SetInt("level", 3);
  // Each line maps to a fragment its error must contain. 2147483648 is one past the largest 32-bit
  // int, and 1e39 is beyond the float maximum of about 3.4e38. In "5 6" the rest of the line is
  // taken as one literal, so the extra number is an error and not ignored.
  const std::map<std::string, std::string> bad = {
      {"pref level", "usage"},
      {"pref", "usage"},
      {"pref level true", "must be an integer"},
      {"pref level null", "must be an integer"},
      {"pref level [1]", "must be an integer"},
      {"pref level 1.2.3", "not a JSON literal"},
      {"pref level 2147483648", "32-bit"},
      {"pref level -2147483649", "32-bit"},
      {"pref level 1e39", "float range"},
      {"pref level five", "not a JSON literal"},
      {"pref level 5 6", "not a JSON literal"},
  };
  for (const auto& [line, reason] : bad) {
    SCOPED_TRACE(line);
    try {
      Run(line);
      // Reached only if Run did not throw; it records the failure and lets the remaining lines be
      // tried.
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.exitCode(), 2);
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(PlayerPrefs::Keys().size(), 1u);
  }
}

TEST_F(PrefsAutomation, TheEdgesOfTheIntegerRangeAreAccepted) {
  Run("pref low -2147483648");
  Run("pref high 2147483647");
  EXPECT_EQ(PlayerPrefs::GetInt("low"), std::numeric_limits<int>::min());
  EXPECT_EQ(PlayerPrefs::GetInt("high"), std::numeric_limits<int>::max());
}

TEST(DataDirectory, TheProfileOptionThenXdgDataHomeThenTheHomeDirectory) {
  // In the xdg column nullptr stands for an unset variable and "" for one set to nothing; both
  // fall back to the home directory.
  struct Case {
    const char* what;
    const char* profile;
    const char* xdg;
    const char* home;
    const char* expected;
  } const cases[] = {
      {"--profile wins", "/tmp/p", "/xdg", "/home/u", "/tmp/p"},
      {"relative --profile kept as given", "prof", "/xdg", "/home/u", "prof"},
      {"XDG_DATA_HOME", "", "/xdg", "/home/u", "/xdg/redline"},
      {"relative XDG_DATA_HOME is ignored", "", "rel/xdg", "/home/u", "/home/u/.local/share/redline"},
      {"empty XDG_DATA_HOME is ignored", "", "", "/home/u", "/home/u/.local/share/redline"},
      {"unset XDG_DATA_HOME", "", nullptr, "/home/u", "/home/u/.local/share/redline"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Passing the lookup in as a function lets each case supply its own variables without touching
    // the process environment.
    auto env = [&](const char* name) -> const char* {
      if (std::string(name) == "XDG_DATA_HOME") return c.xdg;
      if (std::string(name) == "HOME") return c.home;
      return nullptr;
    };
    EXPECT_EQ(ResolveDataDirectory(c.profile, env), c.expected);
  }
}

}  // namespace
}  // namespace rl
