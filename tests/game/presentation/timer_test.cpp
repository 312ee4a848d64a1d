// The countdown timer, stepped by the real frame.
#include "game/presentation/timer.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace rl::game {
namespace {

class TimerTest : public rl::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The timer is attached to a live object so that the engine's frames advance it, with no
    // update called by hand.
    timer = GameObject::Create("Car")->AddComponent<Timer>();
  }
  Timer* timer = nullptr;
};

TEST_F(TimerTest, RunWithoutALengthDoesNothing) {
  // Zero and negative lengths are both refused: Run leaves the timer neither running nor finished,
  // so no finish is reported for a countdown that never began.
  for (float length : {0.0f, -2.0f}) {
    timer->Duration(length);
    timer->Run();
    EXPECT_FALSE(timer->Running()) << length;
    EXPECT_FALSE(timer->Finished()) << length;
    EXPECT_FLOAT_EQ(timer->SecondsLeft(), 0.0f) << length;
  }
}

TEST_F(TimerTest, CountsDownInScaledTimeAndFinishes) {
  timer->Duration(3.0f);
  timer->Run();
  Frames(60);
  EXPECT_TRUE(timer->Running());
  EXPECT_NEAR(timer->SecondsLeft(), 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(timer->totalSecondsPublic, 3.0f);

  // The default frame is 1/60 s, so 60 frames are one real second but only 0.5 s of scaled time.
  Time::timeScale = 0.5f;  // slow motion halves the count
  Frames(60);
  EXPECT_NEAR(timer->SecondsLeft(), 1.5f, 1e-3f);
  Time::timeScale = 1.0f;

  // 1.5 s are left, which is 90 frames; the extra five absorb rounding.
  Frames(95);
  EXPECT_FALSE(timer->Running());
  EXPECT_TRUE(timer->Finished());
  EXPECT_FLOAT_EQ(timer->SecondsLeft(), 0.0f);
  Frames(30);
  EXPECT_TRUE(timer->Finished()) << "stays finished until stopped or run again";

  timer->Run();
  EXPECT_FALSE(timer->Finished());
  EXPECT_TRUE(timer->Running());
  timer->Stop();
  EXPECT_FALSE(timer->Finished());
  EXPECT_FALSE(timer->Running());
}

TEST_F(TimerTest, DurationWhileRunningIsIgnoredButAddTimeExtends) {
  timer->Duration(1.0f);
  timer->Run();
  Frames(30);
  timer->Duration(10.0f);
  EXPECT_FLOAT_EQ(timer->totalSeconds, 1.0f);
  EXPECT_FLOAT_EQ(timer->totalSecondsPublic, 1.0f);
  // Half a second of the first second has passed, so adding two leaves 0.5 + 2 = 2.5 s.
  timer->AddTime(2.0f);
  EXPECT_NEAR(timer->SecondsLeft(), 2.5f, 1e-3f);
  Frames(120);
  EXPECT_TRUE(timer->Running());
  // After 120 more frames 0.5 s remain, or 30 frames, plus one for rounding.
  Frames(31);
  EXPECT_TRUE(timer->Finished());
}

TEST_F(TimerTest, StopsExactlyWhenTheLengthIsReached) {
  // 0.5 s at 50 frames per second: the 25th frame reaches the length, not the 26th.
  timer->Duration(0.5f);
  timer->Run();
  Frames(24, 0.02);
  EXPECT_TRUE(timer->Running());
  Frames(1, 0.02);
  EXPECT_FALSE(timer->Running());
}

}  // namespace
}  // namespace rl::game
