// The gear panel each drive mode and transmission level uses, and the gear-shift caption.
#include "hud_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace rl::testing {
namespace {

using GearPanel = HudTest;

// Transmission levels 1 to 3 each have a panel of their own, while 0 and values outside the range,
// here 4 and -1, fall back to gearArea. Modes 2 and 3 take the M twin of the same panel.
TEST_F(GearPanel, FitsTheDriveModeAndTheTransmissionLevel) {
  StartScene();
  struct Case {
    int transmission;
    const char *plain, *m;
  };
  for (const Case& c :
       {Case{0, "gearArea", "gearAreaM"}, Case{1, "gearArea6", "gearArea6M"}, Case{2, "gearArea7", "gearArea7M"},
        Case{3, "gearArea8", "gearArea8M"}, Case{4, "gearArea", "gearAreaM"}, Case{-1, "gearArea", "gearAreaM"}})
    for (int mode = 0; mode <= 3; ++mode) {
      SCOPED_TRACE(::testing::Message() << "transmission " << c.transmission << ", drive mode " << mode);
      // The scene was loaded once, before the loop, so selectedGear() has to follow these values
      // as they are now, not as they were at scene start.
      GameManager::TransmissionUpgrade = c.transmission;
      GameManager::DriveMode = mode;
      EXPECT_EQ(hud().selectedGear()->name, mode >= 2 ? c.m : c.plain);
    }
}

class GearCaption : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    StartScene();
    // Leaves the menu so that the caption tests begin with the race display up. The tap itself
    // must not play a hint.
    hud().TapToPlayHandleEvent();
  }
  Text& caption() { return *hud().gearUpAndDownText; }
  float scale() { return caption().transform().localScale.x; }
  float alpha() { return caption().color.a; }
};

TEST_F(GearCaption, IsHiddenUntilAHint) {
  EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(GearCaption, SaysWhichWayToShift) {
  hud().GearTextAnimater(true);
  EXPECT_EQ(caption().text, "SHIFT UP!");
  hud().GearTextAnimater(false);
  EXPECT_EQ(caption().text, "SHIFT DOWN!");
}

TEST_F(GearCaption, BeatsThreeTimesThenFadesOut) {
  hud().GearTextAnimater(true);
  EXPECT_EQ(scale(), 1.0f);
  EXPECT_EQ(caption().color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
  // Three 0.3 s legs: down to 0.8, back to 1, down to 0.8; then 0.2 s of fading.
  Frames(18);
  EXPECT_NEAR(scale(), 0.8f, 1e-4f);
  Frames(18);
  EXPECT_NEAR(scale(), 1.0f, 1e-4f);
  Frames(18);
  EXPECT_NEAR(scale(), 0.8f, 1e-4f);
  EXPECT_EQ(alpha(), 1.0f);
  Frames(6);
  EXPECT_GT(alpha(), 0.0f);
  EXPECT_LT(alpha(), 1.0f);
  // 60 frames have passed, halfway through the fade. It ends at frame 66, so 67 leaves one frame
  // to spare for rounding.
  Frames(7);
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_NEAR(scale(), 0.8f, 1e-4f);
}

TEST_F(GearCaption, StartsAfreshWhenANewHintComesMidBeat) {
  hud().GearTextAnimater(true);
  // 0.45 s in, the caption is halfway through its second leg, so the new hint has to drop a
  // running beat.
  Frames(27);
  hud().GearTextAnimater(false);
  EXPECT_EQ(caption().text, "SHIFT DOWN!");
  EXPECT_EQ(scale(), 1.0f);
  EXPECT_EQ(alpha(), 1.0f);
  Frames(18);
  EXPECT_NEAR(scale(), 0.8f, 1e-4f);
  // Now 54 frames after the second hint but 81 after the first, whose fade would have ended at 66.
  // A leftover of the first would show here as a faded caption.
  Frames(36);
  EXPECT_EQ(alpha(), 1.0f) << "still beating 0.9 s after the second hint";
  Frames(13);
  EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(GearCaption, StartsAfreshAfterAFinishedOne) {
  hud().GearTextAnimater(true);
  // A finished hint leaves alpha at 0 and scale at 0.8, so the next one must set both back.
  Frames(80);
  ASSERT_EQ(alpha(), 0.0f);
  hud().GearTextAnimater(true);
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_EQ(scale(), 1.0f);
}

}  // namespace
}  // namespace rl::testing
