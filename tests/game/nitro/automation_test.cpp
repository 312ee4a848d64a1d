// The nitro parts of the automation state, read through the paths a script uses.
#include "platform/app/automation.h"
#include "game/nitro/nitro_fixture.h"

#include <nlohmann/json.hpp>

namespace rl::testing {
namespace {

class NitroAutomation : public NitroTest {
 protected:
  // Takes a dotted path, the section first and then the value, as in "nitro.offer".
  nlohmann::json At(const char* path) { return engine().automation().Lookup(path); }
};

TEST_F(NitroAutomation, TheHudStateCarriesTheNeedleAndTheTapsBesideItsOwnValues) {
  StartScene();
  nitro().NitroPanelAndSlowMotionOpen();
  Frames(10);
  for (int i = 0; i < 3; ++i) nitro().NitroTapTapTap();
  Frames(1);
  EXPECT_EQ(At("hud.isNitroOnline"), true);
  EXPECT_EQ(At("hud.lastNitroTapCount"), 3);
  // Compared with the live field instead of a fixed number, so the test does not depend on where
  // the needle stands after these frames.
  EXPECT_FLOAT_EQ(At("hud.oran").get<float>(), nitro().oran);
  EXPECT_FALSE(At("hud.cameraOffset").is_null()) << "the race screen's own values stay";
  EXPECT_EQ(At("nitro.nitroPanel"), true);
}

TEST_F(NitroAutomation, TheNitroStateNamesTheOfferOnShowAndTheCarsNitro) {
  StartScene();
  EXPECT_TRUE(At("nitro.offer").is_null());
  // Switched on directly, without the wait after tap to play: the reported offer follows from the
  // button being active.
  nitro().gameplayNitroButton->SetActive(true);
  EXPECT_EQ(At("nitro.offer"), "paid");
  nitro().NitroGameplayAdsRewardTrigger();
  EXPECT_EQ(At("nitro.carNitro"), true);
  // No frame has run since the grant, so the timer must be counted as soon as it starts.
  EXPECT_EQ(At("nitro.runningNitroTimers"), 1);
}

}  // namespace
}  // namespace rl::testing
