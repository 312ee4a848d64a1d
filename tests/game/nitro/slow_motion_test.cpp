// The slow-motion finish: the time scale's climb, the needle under taps, the final impulse and
// the wide camera over the prize lines.
#include "game/nitro/nitro_fixture.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <functional>

namespace rl::testing {
namespace {

class SlowMotion : public NitroTest {
 protected:
  struct Run {
    int frames = 0;  // from the start of the sequence to the end of the slow motion
    float lowestScale = 1.0f;
    float highestNeedle = 0.0f;
    float needleBeforeEnd = 0.0f;
  };

  /// Opens the nitro-panel sequence as a win does and runs to the end of the slow motion;
  /// `tap` runs on every frame the panel shows.
  Run Finish(const std::function<void()>& tap = nullptr) {
    Run run;
    nitro().NitroPanelAndSlowMotionOpen();
    bool started = false;
    while (run.frames < 20000) {
      if (tap && shown(nitro().nitroPanel)) tap();
      Frames(1);
      ++run.frames;
      if (hud().isNitroOnline) {
        started = true;
        run.lowestScale = std::min(run.lowestScale, Time::timeScale);
        run.highestNeedle = std::max(run.highestNeedle, nitro().oran);
        run.needleBeforeEnd = nitro().oran;
      } else if (started) {
        break;
      }
    }
    return run;
  }

  /// The share of the full impulse the car was given, from its new speed along its nose.
  float ImpulseFactor() {
    const Vector3 forward = body().transform().forward();
    return glm::dot(body().velocity(), forward) * kCarMassKg / NitroPanels::kFinalImpulse;
  }
};

TEST_F(SlowMotion, WithoutATapTheNeedleSettlesLowAndTheCarStillGetsHalfTheImpulse) {
  StartScene();
  const Run run = Finish();
  EXPECT_NEAR(run.needleBeforeEnd, 0.06f, 1e-4f);
  EXPECT_FLOAT_EQ(nitro().oran, 0.5f);
  EXPECT_NEAR(ImpulseFactor(), 0.5f, 1e-3f);
  // Straight along the car's nose, not the road's axis.
  const Vector3 v = body().velocity();
  EXPECT_NEAR(glm::length(v - body().transform().forward() * glm::length(v)), 0.0f, 1e-3f);
  EXPECT_EQ(nitro().lastNitroTapCount, 0);
}

TEST_F(SlowMotion, RapidTapsPinTheNeedleAtItsTopAndNeverPastIt) {
  StartScene();
  const Run run = Finish([this] {
    for (int i = 0; i < 3; ++i) nitro().NitroTapTapTap();
  });
  EXPECT_LE(run.highestNeedle, 0.81f + 1e-6f);
  EXPECT_NEAR(run.needleBeforeEnd, 0.81f, 1e-3f);
  EXPECT_NEAR(ImpulseFactor(), 0.81f, 2e-3f);
}

TEST_F(SlowMotion, TheNeedleShowsItsValueAsATurnFromLeftToRight) {
  StartScene();
  Finish([this] { nitro().NitroTapTapTap(); });
  // The last update turned it; the end only lifts the value to the impulse's floor.
  const float z = nitro().nitroIbre->localEulerAngles().z;
  const float turned = z > 180.0f ? z - 360.0f : z;
  EXPECT_NEAR(turned, 90.0f - 180.0f * nitro().ilkOran, 1e-2f);
}

TEST_F(SlowMotion, TheTimeScaleDropsToAlmostNothingAndEndsAtExactlyOne) {
  StartScene();
  const Run run = Finish();
  EXPECT_LT(run.lowestScale, 0.05f);
  EXPECT_EQ(Time::timeScale, 1.0f);
  // About one second of game time stretched by the slow start: a few real seconds at 60 Hz.
  EXPECT_GT(run.frames, 90);
  EXPECT_LT(run.frames, 60 * 8);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
}

TEST_F(SlowMotion, ThePanelShowsAfterTheShortBeatAndTheFlagCoversTheWholeSlowMotion) {
  StartScene();
  nitro().NitroPanelAndSlowMotionOpen();
  Frames(6);  // 0.1 s
  EXPECT_FALSE(shown(nitro().nitroPanel));
  EXPECT_FALSE(hud().isNitroOnline);
  Frames(1);
  EXPECT_TRUE(shown(nitro().nitroPanel));
  EXPECT_TRUE(hud().isNitroOnline);
  Frames(1);  // the tween's first step
  EXPECT_LT(Time::timeScale, 0.1f);
}

TEST_F(SlowMotion, TapsOnTheScreenCountWhileTheWorldCrawls) {
  StartScene();
  nitro().NitroPanelAndSlowMotionOpen();
  Frames(10);
  // The tap surface is the panel's first child and covers the whole screen.
  GameObject& surface = nitro().nitroPanel->transform().GetChild(0)->gameObject();
  const float before = nitro().oran;
  for (int i = 0; i < 4; ++i) Tap(surface);
  EXPECT_EQ(nitro().lastNitroTapCount, 4);
  EXPECT_GT(nitro().oran, before);
}

TEST_F(SlowMotion, TheEndSwingsTheCameraWideOverThePrizeLines) {
  StartScene();
  chase().followSpeed = 10.0f;
  camera().fieldOfView = 80.0f;
  Finish();
  EXPECT_FALSE(shown(nitro().nitroPanel));
  EXPECT_FLOAT_EQ(chase().followSpeed, 1.0f);
  EXPECT_EQ(chase().offset, Vector3(2.0f, 6.0f, -6.0f));
  EXPECT_FLOAT_EQ(camera().fieldOfView, 86.0f);
  EXPECT_FALSE(car().isLevelFinish);
}

TEST_F(SlowMotion, APrizeLinePassedDuringItTakesTheShotOnceAndTheImpulseStillComes) {
  StartScene();
  nitro().NitroPanelAndSlowMotionOpen();
  Frames(30);
  ASSERT_TRUE(hud().isNitroOnline);
  // The car crossing a line closes the panel and swings the camera at once...
  game::CarNitro::instance->CloseNitroPanel();
  EXPECT_FALSE(shown(nitro().nitroPanel));
  EXPECT_FLOAT_EQ(camera().fieldOfView, 86.0f);
  // ...and whatever the camera does next is left alone by the end of the slow motion.
  chase().followSpeed = 3.0f;
  while (hud().isNitroOnline) Frames(1);
  EXPECT_FLOAT_EQ(chase().followSpeed, 3.0f);
  EXPECT_NEAR(ImpulseFactor(), 0.5f, 1e-3f);
  EXPECT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
}  // namespace rl::testing
