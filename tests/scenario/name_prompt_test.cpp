// The name prompt of level 3 on a fresh profile: the autoplay driver submits the name and the
// race is played, instead of the game waiting at the prompt.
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

}  // namespace
}  // namespace rl::testing
