// The game holds still while its window is in the background and goes on as it was: the time
// scale of the moment (normal, slow motion, an advertisement's freeze) comes back, not 1.
#include "platform/app/focus_pause.h"

#include "platform/time/time.h"

#include <gtest/gtest.h>

#include <vector>

namespace rl {
namespace {

class FocusPauseTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::timeScale = 1.0f; }
  void TearDown() override { Time::timeScale = 1.0f; }
  std::vector<bool> muted_;
  FocusPause pause_{[this](bool mute) { muted_.push_back(mute); }};
};

TEST_F(FocusPauseTest, ReturnsToTheTimeScaleThatHeldBefore) {
  for (float before : {1.0f, 0.3f, 0.0f}) {
    Time::timeScale = before;
    pause_.SetFocused(false);
    EXPECT_EQ(Time::timeScale, 0.0f);
    pause_.EndFrame();
    pause_.SetFocused(true);
    EXPECT_EQ(Time::timeScale, before) << "slow motion stays slow, a freeze stays frozen";
  }
  EXPECT_EQ(muted_, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(FocusPauseTest, StaysPausedUntilBothFocusedAndRestored) {
  Time::timeScale = 0.5f;
  pause_.SetFocused(false);
  pause_.SetMinimised(true);
  pause_.SetFocused(true);
  EXPECT_TRUE(pause_.paused()) << "still minimised";
  EXPECT_EQ(Time::timeScale, 0.0f);
  pause_.SetMinimised(false);
  EXPECT_FALSE(pause_.paused());
  EXPECT_EQ(Time::timeScale, 0.5f);
  EXPECT_EQ(muted_, (std::vector<bool>{true, false})) << "muted once, unmuted once";
}

TEST_F(FocusPauseTest, ATimeScaleTheGameSetsMeanwhileIsTheOneToReturnTo) {
  Time::timeScale = 0.0f;  // an advertisement plays
  pause_.SetMinimised(true);
  Time::timeScale = 1.0f;  // it ended in the background and gave the race back
  pause_.EndFrame();
  EXPECT_EQ(Time::timeScale, 0.0f) << "still holding still";
  EXPECT_EQ(pause_.heldTimeScale(), 1.0f);
  pause_.SetMinimised(false);
  EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(FocusPauseTest, FocusEventsThatChangeNothingDoNothing) {
  Time::timeScale = 0.7f;
  pause_.SetFocused(true);
  pause_.SetMinimised(false);
  pause_.EndFrame();
  EXPECT_EQ(Time::timeScale, 0.7f);
  EXPECT_TRUE(muted_.empty());
}

}  // namespace
}  // namespace rl
