// How long ago the last login was, as the start scene shows it, and the stamp written at quit.
#include "start_scene_fixture.h"

#include "game/offline/offline_progress.h"

#include <gtest/gtest.h>

namespace rl::testing {
namespace {

// Checks the text for a time span, then the start scene's use of it and the stamp written at quit.
// Each part is what remains after the larger ones: 93784 s is 86400 + 7200 + 180 + 4, and days do
// not roll over into years. A negative span gives each nonzero part its own minus sign.
TEST(TimeAgoText, SplitsTheSpanIntoDaysHoursMinutesAndSeconds) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0 Days 0 Hours 0 Minutes 0 Second Ago"},
      {59, "0 Days 0 Hours 0 Minutes 59 Second Ago"},
      {36000, "0 Days 10 Hours 0 Minutes 0 Second Ago"},
      {93784, "1 Days 2 Hours 3 Minutes 4 Second Ago"},
      {400 * 86400 + 86399, "400 Days 23 Hours 59 Minutes 59 Second Ago"},
      {-5430, "0 Days -1 Hours -30 Minutes -30 Second Ago"},
  };
  for (auto [seconds, text] : cases) EXPECT_EQ(game::TimeAgoText(TimeSpan{seconds}), text) << seconds;
}

// Both texts must be filled before the launch renews the stamp; in the other order the panel would
// show the current time and a span of zero.
TEST_F(StartSceneTest, ThePanelShowsTheStoredStampAndTheTimeSinceItBeforeItIsRenewed) {
  Remote("engineBombActive", "false");
  AwayFor(93784);
  Launch();
  EXPECT_EQ(text("sonKayit"), "06/01/2026 10:00:00");
  EXPECT_EQ(text("denemeText"), "1 Days 2 Hours 3 Minutes 4 Second Ago");
  EXPECT_EQ(GameManager::LastLogin.Get(), "06/02/2026 12:03:04");
}

TEST_F(StartSceneTest, QuittingStampsTheLastLoginSoTheTimeAwayCountsFromThere) {
  Remote("engineBombActive", "false");
  AwayFor(0);
  Launch();
  ASSERT_EQ(sceneIndex(), game::kMainSceneIndex);
  device_.clock().Advance(45 * 60);  // a race or two
  engine().Quit();
  EXPECT_EQ(GameManager::LastLogin.Get(), "06/01/2026 10:45:00") << "the profile object outlives the start scene";

  device_.clock().Advance(10 * 3600);
  Launch();
  // The hours tell the two stamps apart: counted from the launch they would be 10.75, while the
  // coins would truncate to 10 either way.
  EXPECT_EQ(OfflineHUD::lastCheck->hours, 10.0);
  EXPECT_EQ(OfflineHUD::lastCheck->earned, 10);
}

}  // namespace
}  // namespace rl::testing
