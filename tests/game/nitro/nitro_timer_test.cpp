// The nitro on the car: what grants it, the timer with its flames and motion blur, and the
// rocket launch that keeps the whole nitro time for the start.
#include "game/nitro/nitro_fixture.h"

namespace rl::testing {
namespace {

class NitroTimer : public NitroTest {
 protected:
  static constexpr float kNitroS = 2.0f;

  NitroPanels& Scene() {
    StartScene();
    car().nitroTimerLocal = kNitroS;
    return nitro();
  }
  bool blurOn() { return blur() && blur()->enabled(); }
  /// Frames of 1/60 s for `seconds` of game time.
  void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  /// A grant between frames counts from the end of the frame before, so its timer ends after
  /// this many frames.
  static constexpr int kNitroFrames = static_cast<int>(kNitroS * 60.0f);
};

TEST_F(NitroTimer, BurnsForTheCarsNitroTimeWithFlamesAndBlur) {
  Scene().NitroGameplayAdsRewardTrigger();
  EXPECT_TRUE(car().isNitroOnline);
  EXPECT_TRUE(flamesOn());
  EXPECT_TRUE(blurOn());
  Frames(kNitroFrames - 1);
  EXPECT_TRUE(car().isNitroOnline);
  Frames(1);
  EXPECT_FALSE(car().isNitroOnline);
  EXPECT_FALSE(flamesOn());
  EXPECT_FALSE(blurOn());
}

TEST_F(NitroTimer, TheMainCameraCarriesItsBlurSwitchedOffUntilANitro) {
  Scene();
  ASSERT_NE(blur(), nullptr);
  EXPECT_FALSE(blur()->enabled());
}

TEST_F(NitroTimer, AWatchedVideoCountsTheUseAndUnfreezesTheRace) {
  Scene();
  Time::timeScale = 0.0f;  // as the playing video left it
  game::HudAdHooks::Call(game::HudAdHooks::instance->NitroGameplayAdsRewardTrigger);
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(GameManager::NitroUsageCount, 1);
  EXPECT_TRUE(car().isNitroOnline);
}

TEST_F(NitroTimer, ThePaidButtonAsksForTheNitroVideo) {
  Scene();
  nitro().NitroGameplayAdsHandleEvent();
  const auto sent = Sent("user_nitroGameplay_ads_rewarded");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].level, 6);
  // The ad controller's test mode pays at once.
  EXPECT_TRUE(car().isNitroOnline);
  EXPECT_EQ(GameManager::NitroUsageCount, 1);
}

TEST_F(NitroTimer, TheFreeNitroHidesItsButtonAndCountsAsUsed) {
  Scene();
  nitro().freeGameplayNitroButton->SetActive(true);
  nitro().FreeGameplayNitroHandleEvent();
  EXPECT_FALSE(shown(nitro().freeGameplayNitroButton));
  EXPECT_TRUE(car().isNitroOnline);
  EXPECT_TRUE(flamesOn());
  EXPECT_EQ(GameManager::NitroUsageCount, 1);
  EXPECT_TRUE(Sent("user_nitroGameplay_ads_rewarded").empty());
}

TEST_F(NitroTimer, ASecondNitroDoesNotStretchTheFirst) {
  Scene().NitroGameplayAdsRewardTrigger();
  Run(1.0);
  nitro().NitroGameplayAdsRewardTrigger();
  EXPECT_EQ(nitro().runningNitroTimers(), 2);
  Run(1.0 + 1.0 / 60.0);
  // The first timer to end switches the nitro off; the second ends later without a say.
  EXPECT_FALSE(car().isNitroOnline);
  EXPECT_EQ(nitro().runningNitroTimers(), 1);
  Run(1.0);
  EXPECT_EQ(nitro().runningNitroTimers(), 0);
}

TEST_F(NitroTimer, TheTimerRunsInGameTimeSoSlowMotionStretchesIt) {
  Scene().NitroGameplayAdsRewardTrigger();
  Time::timeScale = 0.5f;
  Run(kNitroS);
  EXPECT_TRUE(car().isNitroOnline);
  Run(kNitroS);
  EXPECT_FALSE(car().isNitroOnline);
}

TEST_F(NitroTimer, ARocketLaunchWaitsForTheCarToMoveThenBurnsTheWholeTime) {
  Remote("rocketLaunchActivateLevel", "2");
  Scene();
  ASSERT_TRUE(hud().rocketStartButton->gameObject().activeSelf());
  Tap(hud().rocketStartButton->gameObject());
  EXPECT_FALSE(hud().rocketStartButton->gameObject().activeSelf());
  EXPECT_EQ(Sent("user_rocketLaunch_ads_rewarded").size(), 1u);
  // Paid at once in test mode: on, but no flames and no clock yet.
  EXPECT_TRUE(car().isNitroOnline);
  EXPECT_FALSE(flamesOn());
  Run(5.0);
  EXPECT_TRUE(car().isNitroOnline);
  EXPECT_EQ(nitro().runningNitroTimers(), 0);

  game::CarNitro::instance->NitroCloserDelayStarter();  // the car's first movement
  EXPECT_TRUE(flamesOn());
  Frames(kNitroFrames - 1);
  EXPECT_TRUE(car().isNitroOnline);
  Frames(1);
  EXPECT_FALSE(car().isNitroOnline);
  EXPECT_EQ(GameManager::NitroUsageCount, 0);
}

TEST_F(NitroTimer, ARocketLaunchPaidAfterTheCarHasMovedStartsItsClockAtOnce) {
  Scene();
  car().isGameStarted = true;
  nitro().NitroLaunchAdsRewardTrigger();
  EXPECT_EQ(nitro().runningNitroTimers(), 1);
  Run(kNitroS + 1.0 / 60.0);
  EXPECT_FALSE(car().isNitroOnline);
}

TEST_F(NitroTimer, TheRocketOfferGoesWithTapToPlay) {
  Remote("rocketLaunchActivateLevel", "1");
  Scene();
  ASSERT_TRUE(hud().rocketStartButton->gameObject().activeSelf());
  Tap(*hud().ttpPanel);
  EXPECT_FALSE(hud().rocketStartButton->gameObject().activeSelf());
}

}  // namespace
}  // namespace rl::testing
