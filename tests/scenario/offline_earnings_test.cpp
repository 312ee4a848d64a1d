// The start scene as a player meets it, launch after launch of the real game on one profile: the
// time away measured from the last quit, the claim panel and its coins, and the event popup that
// the start scene lets through once a launch.
#include "headless_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace rl::testing {
namespace {

namespace fs = std::filesystem;

/// A data directory kept over several launches.
class Profile {
 public:
  Profile() {
    // mkdtemp replaces the six X characters in place with a unique suffix, so the template has to
    // sit in a writable string and not in a literal.
    std::string name = (fs::temp_directory_path() / "redline-offline-XXXXXX").string();
    dir_ = ::mkdtemp(name.data());
  }
  // Removes the directory with whatever the launches saved in it, so a later test starts on a
  // profile of its own.
  ~Profile() { fs::remove_all(dir_); }
  // Each call is a separate run of the game, and passing the same `dir_ / "profile"` is what lets
  // one launch find what the previous one saved. The options travel as one string, so `now` is
  // wrapped in quotes to keep the space between date and time inside a single argument.
  HeadlessRun Launch(const std::string& now, const std::string& script) const {
    return RunRedline("--now \"" + now + "\"", script, dir_ / "profile");
  }

 private:
  fs::path dir_;
};

// Put in front of the scripts that expect to be paid;
// TheCoolerModeOfAMissingRemoteValuePaysNothing leaves it out and earns nothing. It ends in a
// newline so commands can follow directly, and it needs wrapping in std::string before `+` can
// join it to a literal.
const char* const kOfflineMode = "remote engineBombActive false\n";

TEST(StartScene, AFreshStartOpensTheStartSceneAndMovesOnToTheRace) {
  // The order of the prints follows the scene change: the name is read before any frame has run,
  // the panel flag after the first frame, and the scene index after the second, by which time the
  // race scene is in.
  const HeadlessRun run = RunRedline("--now \"2026-06-01 10:00:00\"",
                                     "print scene.name\nframes 1\nprint offline.panelShown\nframes 1\n"
                                     "print scene.index\nprint profile.sessionStart\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.Printed("scene.name"), "StartScene");
  EXPECT_EQ(run.Printed("offline.panelShown"), false);
  EXPECT_EQ(run.Printed("scene.index"), 1);
  EXPECT_EQ(run.Printed("profile.sessionStart"), 1) << "level 1";
  // The newline in the searched text closes the line, so the match needs the amount to be exactly
  // 0 and not a number that merely begins with 0.
  EXPECT_NE(run.out.find("KAZANILAN PARA: 0\n"), std::string::npos) << run.out;
}

// Three launches share one profile. The first leaves a quit time behind, the second comes back ten
// hours later and claims, and the third shows that the claim was saved and that the clock for the
// next earnings started again.
TEST(StartScene, TenHoursAfterTheLastQuitTheClaimPanelPaysTenCoins) {
  Profile profile;
  const HeadlessRun first = profile.Launch("2026-06-01 10:00:00", std::string(kOfflineMode) + "frames 30\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;

  // The coins are printed before and after the tap, to show that the claim pays and not the
  // opening of the panel. The 30 frames followed by `expect scene.index == 0` show the start scene
  // waiting for the claim, where the fresh start had moved on after two frames. The results of the
  // `expect` lines are not read back below, so the exit code is what carries them.
  const HeadlessRun back = profile.Launch("2026-06-01 20:00:00", std::string(kOfflineMode) +
                                                                     "frames 1\n"
                                                                     "print offline.hours\n"
                                                                     "expect ui.offlineEarningPanel.active == true\n"
                                                                     "print ui.offlineGainText.text\n"
                                                                     "print ui.levelText.text\n"
                                                                     "print ui.denemeText.text\n"
                                                                     "print profile.totalCoin\n"
                                                                     "frames 30\n"
                                                                     "expect scene.index == 0\n"
                                                                     "tap offlineEarningClaimButton\n"
                                                                     "frames 2\n"
                                                                     "print scene.index\n"
                                                                     "print profile.totalCoin\n");
  ASSERT_EQ(back.exitCode, 0) << back.out << back.err;
  EXPECT_EQ(back.Printed("offline.hours"), 10.0);
  EXPECT_EQ(back.Printed("ui.offlineGainText.text"), "10");
  EXPECT_EQ(back.Printed("ui.levelText.text"), "LEVEL 1");
  EXPECT_EQ(back.Printed("ui.denemeText.text"), "0 Days 10 Hours 0 Minutes 0 Second Ago");
  // The script prints this path twice, so both values are looked up in the raw output. The " = "
  // before and the newline after pin the whole number: "= 0\n" cannot match the later "= 10\n",
  // and "= 10\n" would not match 100.
  EXPECT_NE(back.out.find("profile.totalCoin = 0\n"), std::string::npos) << "nothing before the claim";
  EXPECT_EQ(back.Printed("scene.index"), 1);
  EXPECT_NE(back.out.find("profile.totalCoin = 10\n"), std::string::npos) << back.out;

  // One minute after the claiming launch. Were the time still measured from the first launch, ten
  // hours would be due again and the total would go past 10.
  const HeadlessRun again = profile.Launch("2026-06-01 20:01:00", std::string(kOfflineMode) +
                                                                      "frames 2\nprint offline.panelShown\n"
                                                                      "print scene.index\nprint profile.totalCoin\n");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.Printed("offline.panelShown"), false) << "a launch right after the claim pays nothing";
  EXPECT_EQ(again.Printed("scene.index"), 1);
  EXPECT_EQ(again.Printed("profile.totalCoin"), 10);
}

// The same ten hours without a second launch: the two frames leave the start scene, 36000 s is 10
// x 3600, and `load 0` returns to the start scene, which then has to work out the time away again.
// The run starts with no coins, so the total of 10 is the claim alone.
TEST(StartScene, AScriptCanComeBackTenHoursLaterInOneRun) {
  const HeadlessRun run =
      RunRedline("--now \"2026-06-01 10:00:00\"", std::string(kOfflineMode) +
                                                      "frames 2\nclock advance 36000\nload 0\nframes 2\n"
                                                      "print clock.now\nprint offline.earned\n"
                                                      "tap offlineEarningClaimButton\nframes 2\n"
                                                      "print profile.totalCoin\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.Printed("clock.now"), "2026-06-01 20:00:00");
  EXPECT_EQ(run.Printed("offline.earned"), 10);
  EXPECT_EQ(run.Printed("profile.totalCoin"), 10);
}

// No value is sent for engineBombActive here, so the default decides the mode. Two full days pass
// between the launches, far more than the ten hours that pay in the other tests.
TEST(StartScene, TheCoolerModeOfAMissingRemoteValuePaysNothing) {
  Profile profile;
  ASSERT_EQ(profile.Launch("2026-06-01 10:00:00", "frames 2\n").exitCode, 0);
  const HeadlessRun back = profile.Launch("2026-06-03 10:00:00",
                                          "frames 2\nprint offline.hours\nprint offline.panelShown\n"
                                          "print scene.index\nprint profile.totalCoin\n");
  ASSERT_EQ(back.exitCode, 0) << back.err;
  // Checked so that the zero coins below are known to come from the mode: the time away was
  // measured, 1 June to 3 June being 48 hours, and still no panel was shown.
  EXPECT_EQ(back.Printed("offline.hours"), 48.0);
  EXPECT_EQ(back.Printed("offline.panelShown"), false);
  EXPECT_EQ(back.Printed("scene.index"), 1);
  EXPECT_EQ(back.Printed("profile.totalCoin"), 0);
}

// The three launches fall on either side of the event's start: 30 November at noon is after the
// announcement but before 1 December, while 10 and 11 December are inside the event. The remote
// values and prefs are sent again at each launch. The username is set because level 3 otherwise
// opens its name prompt.
TEST(StartScene, TheEventPopupComesOnceALaunchWhileTheEventRuns) {
  Profile profile;
  const std::string event =
      "remote santaEventActive true\nremote santaEventAnnounceDate 2026-11-30 00:00:00\n"
      "remote santaEventStartDate 2026-12-01 00:00:00\nremote santaEventEndDate 2026-12-31 23:00:00\n"
      "pref level 3\npref username \"Ada\"\n";
  // Three frames rather than a `load 1`: the start scene hands over to the race by itself within
  // two, and the popup is looked at one frame later.
  const std::string race = "frames 3\nprint ui.eventPopupPanel.active\n";
  const HeadlessRun before = profile.Launch("2026-11-30 12:00:00", event + race);
  ASSERT_EQ(before.exitCode, 0) << before.err;
  EXPECT_EQ(before.Printed("ui.eventPopupPanel.active"), false) << "announced, not yet running";

  // Closes the popup and loads the race again within the same run, so the path is printed twice
  // and both values are searched for in the raw output.
  const HeadlessRun during =
      profile.Launch("2026-12-10 12:00:00",
                     event + race + "tap eventPopupPanelClose\nload 1\nframes 3\nprint ui.eventPopupPanel.active\n");
  ASSERT_EQ(during.exitCode, 0) << during.err;
  EXPECT_NE(during.out.find("ui.eventPopupPanel.active = true\n"), std::string::npos) << during.out;
  EXPECT_NE(during.out.find("ui.eventPopupPanel.active = false\n"), std::string::npos)
      << "the next race of the launch goes without it";

  // Runs on the same profile directory as the launch that already showed the popup, so whatever
  // records it as shown must not hold over into a new launch.
  const HeadlessRun nextLaunch = profile.Launch("2026-12-11 12:00:00", event + race);
  ASSERT_EQ(nextLaunch.exitCode, 0) << nextLaunch.err;
  EXPECT_EQ(nextLaunch.Printed("ui.eventPopupPanel.active"), true) << "a new launch shows it again";
}

TEST(StartScene, ABadClockIsABadOptionOrScript) {
  // An impossible month, a word that is no date, and an option with nothing after it. The first
  // two share a message; the last has one of its own because there is no value to parse.
  const std::pair<std::string, std::string> cases[] = {
      {"--now \"2026-13-01 10:00:00\"", "--now takes a date and time"},
      {"--now tomorrow", "--now takes a date and time"},
      {"--now", "option --now needs a value"},
  };
  for (const auto& [options, message] : cases) {
    SCOPED_TRACE(options);
    const HeadlessRun run = RunRedline(options);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
  // The hour 25 is what makes this time invalid. The bad command is on the script's second line,
  // after `frames 1`, so the ":2:" in the message proves that the reported line is counted and not
  // just the first.
  const HeadlessRun script = RunRedline("", "frames 1\nclock set \"2026-06-01 25:00:00\"\nframes 1\n");
  EXPECT_EQ(script.exitCode, 2);
  EXPECT_NE(script.err.find(":2: clock set: '2026-06-01 25:00:00' is not a date and time"), std::string::npos)
      << script.err;
}

}  // namespace
}  // namespace rl::testing
