// The game played from the keyboard alone, as a player without a mouse would: a fresh profile's
// first two levels won with Space, Return and the arrow keys, the same race a finger plays, and
// keys that never reach what a finger could not.
#include "headless_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace rl::testing {
namespace {

/// Level 1 and level 2 from a fresh profile, every input a key: tap to play, the gears (the start
/// light counts down first on level 2) and the collect in between. `{KEY}` marks each key press.
const char* const kTwoLevels = R"(frames 2
{space}
{up}
wait 2.2
{up}
wait 2.6
{up}
wait 3
{up}
wait 15
expect race.state == "Victory"
{return}
wait 4
expect profile.level == 2
expect race.enemyCount > 0
{space}
wait 0.5
{up}
wait 4.4
{up}
wait 2.6
{up}
wait 3
{w}
wait 3
{up}
wait 14
print race.state
print race.playerFinishIndex
print profile.level
print analytics
)";

/// The script with each `{KEY}` written by `press`, given the key's name and how many times the
/// gear has gone up since the last tap to play.
template <class Press>
std::string Script(Press press) {
  std::istringstream in(kTwoLevels);
  std::string out;
  int gear = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.size() > 2 && line.front() == '{') {
      const std::string key = line.substr(1, line.size() - 2);
      if (key == "space") gear = 0;
      if (key == "up" || key == "w") ++gear;
      out += press(key, gear);
    } else {
      out += line + "\n";
    }
  }
  return out;
}

std::string Keys() {
  // A key's tap is pressed a frame after the key and lifted the frame after that.
  return Script([](const std::string& key, int) { return "key " + key + "\nframes 2\n"; });
}

std::string Fingers() {
  return Script([](const std::string& key, int gear) {
    std::string widget = "Slot" + std::to_string(gear);
    if (key == "space") widget = "ttpPanel";
    if (key == "return") widget = "noThanksVictoryButton";
    return "frames 1\ntap " + widget + "\n";
  });
}

TEST(KeyboardRace, LevelTwoIsWonWithTheKeysAlone) {
  const HeadlessRun run = RunRedline("--seed 7", Keys());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.Printed("race.state"), "Victory");
  EXPECT_EQ(run.Printed("race.playerFinishIndex"), 0) << "first over the line";
  EXPECT_EQ(run.Printed("profile.level"), 3);
}

TEST(KeyboardRace, IsTheRaceAFingerPlaysWithTheSameEvents) {
  const HeadlessRun keys = RunRedline("--seed 7", Keys());
  const HeadlessRun fingers = RunRedline("--seed 7", Fingers());
  ASSERT_EQ(keys.exitCode, 0) << keys.err;
  ASSERT_EQ(fingers.exitCode, 0) << fingers.err;
  const nlohmann::json events = keys.Printed("analytics");
  ASSERT_TRUE(events.is_array());
  EXPECT_EQ(events, fingers.Printed("analytics"));
  bool collected = false;
  for (const nlohmann::json& e : events) collected |= e["type"] == "user_victory_noThanks";
  EXPECT_TRUE(collected) << "Return collects without the tripling video";
}

TEST(KeyboardRace, EveryDriveModeShiftsOneGearAKey) {
  for (int mode : {0, 1, 2, 3}) {
    const std::string script = "pref level 2\npref driveMode " + std::to_string(mode) +
                               "\nload 1\nframes 3\nkey space\nwait 0.5\nkey up\nwait 4.4\n"
                               "print player.currentGear\nkey up\nwait 2.6\nkey w\nwait 2\nkey down\nwait 1\n"
                               "print player.currentGear\nkey s\nwait 1\nkey s\nwait 1\nkey s\nwait 1\n"
                               "print player.currentGear\n";
    const HeadlessRun run = RunRedline("--seed 3", script);
    ASSERT_EQ(run.exitCode, 0) << "drive mode " << mode << ": " << run.err;
    std::istringstream out(run.out);
    std::vector<std::string> gears;
    for (std::string line; std::getline(out, line);)
      if (line.rfind("player.currentGear = ", 0) == 0) gears.push_back(line.substr(21));
    EXPECT_EQ(gears, (std::vector<std::string>{"1", "2", "1"}))
        << "drive mode " << mode << ": into first, up two and down one, never below first";
  }
}

TEST(KeyboardRace, EscapeOpensAndClosesTheSettingsAndSpaceThenWaits) {
  const HeadlessRun run = RunRedline("--seed 3",
                                     "frames 2\nkey escape\nframes 3\nprint ui.settingsPanel.active\n"
                                     "key space\nframes 3\nprint ui.ttpPanel.active\n"
                                     "key escape\nframes 3\nprint ui.settingsPanel.active\n"
                                     "key space\nframes 3\nprint ui.ttpPanel.active\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::istringstream out(run.out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(out, line);)
    if (line.rfind("ui.", 0) == 0) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"ui.settingsPanel.active = true",
                                             "ui.ttpPanel.active = true",  // covered: no tap to play
                                             "ui.settingsPanel.active = false", "ui.ttpPanel.active = false"}));
}

TEST(KeyboardRace, AnUnknownKeyIsABadScript) {
  const HeadlessRun run = RunRedline("", "key f13\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("no key 'f13'"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace rl::testing
