// What the pre-race menu asks before a race, answered by the autoplay driver so the race is played
// instead of the game waiting: the name prompt of level 3 and the seasonal event's popup.
#include "headless_run.h"

#include <gtest/gtest.h>

namespace rl::testing {
namespace {

TEST(NamePrompt, LevelThreeIsPlayedOnceTheNameIsSubmitted) {
  const HeadlessRun run = RunRedline("--seed 5",
                                     "frames 2\npref level 3\nload 1\nframes 2\n"
                                     "print ui.enterNamePanel.active\nprint ui.submitButton.interactable\n"
                                     "autoplay on\nwait 40\n"
                                     "print ui.enterNamePanel.active\nprint autoplay.racesDone\nprint profile.level\n"
                                     "print profile.username\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.Printed("ui.enterNamePanel.active"), true) << "asked before the race";
  EXPECT_EQ(run.Printed("ui.submitButton.interactable"), false) << "nothing typed yet";
  const std::string out = run.out;
  EXPECT_NE(out.find("ui.enterNamePanel.active = false"), std::string::npos) << "the prompt went away";
  EXPECT_GE(run.Printed("autoplay.racesDone").get<int>(), 1);
  EXPECT_EQ(run.Printed("profile.level"), 4);
  EXPECT_EQ(run.Printed("profile.username"), "You") << "the driver keeps the player's name";
}

TEST(EventPopup, IsClosedAndTheMainRaceIsPlayed) {
  // Dates around any day the test runs on; the popup comes from level 2 while the event runs.
  const HeadlessRun run = RunRedline("--seed 5",
                                     "frames 2\npref level 4\npref sessionStart 0\nremote santaEventActive true\n"
                                     "remote santaEventAnnounceDate 2000-01-01 00:00:00\n"
                                     "remote santaEventStartDate 2000-01-02 00:00:00\n"
                                     "remote santaEventEndDate 2999-12-31 00:00:00\nload 1\nframes 2\n"
                                     "print ui.eventPopupPanel.active\nautoplay on\nwait 40\n"
                                     "print autoplay.racesDone\nprint profile.level\nprint profile.sessionStart\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.Printed("ui.eventPopupPanel.active"), true);
  EXPECT_GE(run.Printed("autoplay.racesDone").get<int>(), 1);
  EXPECT_EQ(run.Printed("profile.level"), 5);
  EXPECT_EQ(run.Printed("profile.sessionStart"), 1) << "once a launch";
}

}  // namespace
}  // namespace rl::testing
