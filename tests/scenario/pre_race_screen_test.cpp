// What the screen shows around the start: every rival named before the race, the start light's
// countdown in large figures, and a result panel with as many places as there were cars.
#include "headless_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace rl::testing {
namespace {

// One run covers both cases: level 2 with its three rivals, then level 1 loaded over it, so cards
// filled for the first race must be hidden again for the second.
TEST(PreRaceScreen, NamesEveryRivalOfTheRaceAndNoMore) {
  const HeadlessRun run = RunRedline("--seed 4",
                                     "pref level 2\nload 1\nframes 3\nprint race.enemyCount\n"
                                     "print ui.rivalCard0.active\nprint ui.rivalCard0Name.text\n"
                                     "print ui.rivalCard2.active\nprint ui.rivalCard2Name.text\n"
                                     "tap ttpPanel\nprint ui.rivalLineUp.active\n"
                                     "pref level 1\nload 1\nframes 3\nprint ui.rivalLineUp.active\n"
                                     "print ui.rivalCard0.active\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Stops the test on another count, because the checks below take card 2 as the last of the
  // three.
  ASSERT_EQ(run.Printed("race.enemyCount"), 3);
  EXPECT_EQ(run.Printed("ui.rivalCard0.active"), true);
  EXPECT_EQ(run.Printed("ui.rivalCard2.active"), true);
  EXPECT_NE(run.Printed("ui.rivalCard0Name.text"), "");
  EXPECT_NE(run.Printed("ui.rivalCard0Name.text"), run.Printed("ui.rivalCard2Name.text"));
  // The line-up goes with the menu; level 1 races alone and shows no empty card.
  const std::string out = run.out;
  EXPECT_NE(out.find("ui.rivalLineUp.active = false"), std::string::npos);
  // Card 0 was printed as active on level 2, so a false for it can only come from the print after
  // level 1 was loaded.
  EXPECT_NE(out.find("ui.rivalCard0.active = false"), std::string::npos);
}

// The figures are read 0.2, 1.2, 2.2 and 3.2 s after the tap, a little way into each one, so a
// small shift in timing does not land on a change. The board is read last at 4.7 s.
TEST(PreRaceScreen, TheStartLightCountsDownInLargeFiguresAndGoes) {
  const HeadlessRun run =
      RunRedline("--seed 4",
                 "pref level 2\nload 1\nframes 3\nprint ui.startLightBoard.active\ntap ttpPanel\n"
                 "wait 0.2\nprint ui.startCountdownText.text\nwait 1\nprint ui.startCountdownText.text\n"
                 "wait 1\nprint ui.startCountdownText.text\nwait 1\nprint ui.startCountdownText.text\n"
                 "print race.state\nwait 1.5\nprint ui.startLightBoard.active\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The countdown text is printed four times under one path, so the state lines are collected in
  // order and compared as one list, which checks the sequence as well as the values.
  std::istringstream out(run.out);
  std::vector<std::string> shown;
  for (std::string line; std::getline(out, line);)
    if (line.rfind("ui.", 0) == 0 || line.rfind("race.", 0) == 0) shown.push_back(line);
  EXPECT_EQ(shown, (std::vector<std::string>{"ui.startLightBoard.active = false", "ui.startCountdownText.text = \"3\"",
                                             "ui.startCountdownText.text = \"2\"", "ui.startCountdownText.text = \"1\"",
                                             "ui.startCountdownText.text = \"GO!\"", "race.state = \"Normal\"",
                                             "ui.startLightBoard.active = false"}));
}

TEST(ResultPanel, LevelOneShowsOnePlaceOnly) {
  // Driven by hand instead of by autoplay: the gears go in 0, 2.2, 4.8 and 7.8 s after the start
  // is tapped, and the panel is read 15 s after the last one, at 22.8 s.
  const HeadlessRun run = RunRedline("--seed 4",
                                     "frames 2\ntap ttpPanel\ntap Slot1\nwait 2.2\ntap Slot2\nwait 2.6\ntap Slot3\n"
                                     "wait 3\ntap Slot4\nwait 15\nprint ui.victoryPanel.active\n"
                                     "print ui.RankRow0.active\nprint ui.RankRow1.active\nprint ui.RankRow3.active\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The rows are only worth reading once the result panel is up, so the test stops here if the
  // race has not been won by then.
  ASSERT_EQ(run.Printed("ui.victoryPanel.active"), true);
  EXPECT_EQ(run.Printed("ui.RankRow0.active"), true);
  EXPECT_EQ(run.Printed("ui.RankRow1.active"), false);
  EXPECT_EQ(run.Printed("ui.RankRow3.active"), false);
}

}  // namespace
}  // namespace rl::testing
