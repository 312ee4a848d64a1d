// The race canvas's reference resolution follows the screen's shape, height ÷ width.
#include "hud_fixture.h"

#include "game/hud/screen_ratio.h"

#include <gtest/gtest.h>

namespace rl::testing {
namespace {

using ScreenRatio = HudTest;

// The bounds are 1.35, 1.62, 1.8 and 2.2, and a ratio equal to a bound belongs to the next row.
// 1349 ÷ 1000 is 1.349 and takes 2048 x 2732, while 1350 ÷ 1000 takes 1920 x 3072. From 2.2 up
// nothing is set.
TEST_F(ScreenRatio, PicksTheReferenceResolutionByTheFirstBoundAbove) {
  StartScene();
  const Vector2 sceneOwn{1111.0f, 2222.0f};
  struct Case {
    int width, height;
    std::optional<Vector2> resolution;  // none: the canvas keeps its own
  };
  for (const Case& c : {Case{1536, 2048, Vector2(2048.0f, 2732.0f)}, Case{1000, 1349, Vector2(2048.0f, 2732.0f)},
                        Case{1000, 1350, Vector2(1920.0f, 3072.0f)}, Case{1000, 1619, Vector2(1920.0f, 3072.0f)},
                        Case{1000, 1620, Vector2(1404.0f, 2496.0f)}, Case{1080, 1920, Vector2(1404.0f, 2496.0f)},
                        Case{1000, 1800, Vector2(1242.0f, 2688.0f)}, Case{1080, 2340, Vector2(1242.0f, 2688.0f)},
                        Case{1000, 2199, Vector2(1242.0f, 2688.0f)}, Case{1000, 2200, std::nullopt},
                        Case{1080, 2400, std::nullopt}, Case{900, 2700, std::nullopt}}) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    Screen::Set(c.width, c.height);
    // Put back before each case, so that a resolution left by the previous one cannot pass for the
    // canvas keeping its own.
    hud().canvasScaler->referenceResolution = sceneOwn;
    hud().ScreenResolutionArranger();
    EXPECT_EQ(hud().canvasScaler->referenceResolution, c.resolution.value_or(sceneOwn));
  }
}

TEST_F(ScreenRatio, IsSetWhenTheRaceScreenIsCreated) {
  // The shape is set before the scene loads, and ScreenResolutionArranger is not called here, so
  // the screen must do it itself.
  Screen::Set(1000, 1350);
  StartScene();
  EXPECT_EQ(hud().canvasScaler->referenceResolution, Vector2(1920.0f, 3072.0f));
}

TEST_F(ScreenRatio, SitsExactlyOnTheBoundsAsTheyAreWritten) {
  // Passes the bounds in directly, with no division that could round to either side.
  EXPECT_EQ(game::ReferenceResolutionForRatio(1.35f), Vector2(1920.0f, 3072.0f));
  EXPECT_EQ(game::ReferenceResolutionForRatio(2.2f), std::nullopt);
  EXPECT_EQ(game::ReferenceResolutionForRatio(1.62f), Vector2(1404.0f, 2496.0f));
  EXPECT_EQ(game::ReferenceResolutionForRatio(1.8f), Vector2(1242.0f, 2688.0f));
}

}  // namespace
}  // namespace rl::testing
