// The in-race nitro offer: which levels have it, when it comes after tap to play, free then paid,
// and what keeps it away.
#include "game/nitro/nitro_fixture.h"

namespace rl::testing {
namespace {

class NitroOffer : public NitroTest {
 protected:
  static constexpr int kFramesToOffer = 14 * 60;  // "nitroActivateSecond" 10 + 4 s at 60 Hz

  /// Taps the tap-to-play panel; the release is the tap, in the last frame run.
  void TapToPlay() {
    const Vector2 at = RectTransform::Of(hud().ttpPanel->transform())->screenRect().center();
    events_->InjectPointer(at, true);
    Frames(1);
    events_->InjectPointer(at, false);
    // The tap lands in this frame, so the tests count their waits from its end.
    Frames(1);
  }
  bool freeShown() { return shown(nitro().freeGameplayNitroButton); }
  bool paidShown() { return shown(nitro().gameplayNitroButton); }
};

struct LevelCase {
  const char* name;
  const char* activateLevel;  // nullptr: the default
  int level;
  bool offered;
};
// Google Test finds this by argument-dependent lookup and prints the case's name in messages
// instead of the struct's raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << c.name;
}

class OfferLevels : public NitroOffer, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(OfferLevels, ComeFromTheRemoteLevelOn) {
  const LevelCase& c = GetParam();
  if (c.activateLevel) Remote("nitroActivateLevel", c.activateLevel);
  // Replaces the level 6 that the fixture's SetUp put in the profile, before the scene starts on
  // it.
  GameManager::Level = c.level;
  StartScene();
  TapToPlay();
  // 840 frames of waiting plus one second, so that a case without an offer is judged only after
  // the offer would have come.
  Frames(kFramesToOffer + 60);
  // Either button will do, since only the level rule is tested here.
  EXPECT_EQ(freeShown() || paidShown(), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Nitro, OfferLevels,
                         ::testing::Values(LevelCase{"DefaultNever", nullptr, 9, false},
                                           LevelCase{"ZeroNever", "0", 9, false},
                                           LevelCase{"BelowTheLevel", "3", 2, false},
                                           LevelCase{"AtTheLevel", "3", 3, true},
                                           LevelCase{"AboveTheLevel", "3", 12, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NitroOffer, ComesFourteenSecondsAfterTapToPlayWithTheDefaultWait) {
  Remote("nitroActivateLevel", "3");
  StartScene();
  TapToPlay();
  EXPECT_TRUE(nitro().offerPending());
  // Pins the exact frame: nothing after 839 frames, the button on the 840th.
  Frames(kFramesToOffer - 1);
  EXPECT_FALSE(freeShown());
  Frames(1);
  EXPECT_TRUE(freeShown());
  EXPECT_FALSE(paidShown());
}

TEST_F(NitroOffer, WaitsTheRemoteSecondsPlusFour) {
  Remote("nitroActivateLevel", "1");
  Remote("nitroActivateSecond", "2");
  StartScene();
  TapToPlay();
  // 2 + 4 seconds make 360 frames, so the button must still be hidden after 359.
  Frames(6 * 60 - 1);
  EXPECT_FALSE(freeShown());
  Frames(1);
  EXPECT_TRUE(freeShown());
}

TEST_F(NitroOffer, IsFreeUntilANitroHasBeenUsedThenPaid) {
  Remote("nitroActivateLevel", "1");
  StartScene();
  TapToPlay();
  Frames(kFramesToOffer);
  ASSERT_TRUE(freeShown());
  Tap(*nitro().freeGameplayNitroButton);
  EXPECT_FALSE(freeShown());
  EXPECT_EQ(GameManager::NitroUsageCount, 1);

  // The next race offers the paid one, and keeps offering it after a watched video.
  for (int race = 0; race < 2; ++race) {
    // Loads the scene again for a new race while the usage count carries over, which is why the
    // paid button comes now. The count goes from 1 after the free nitro to 2 and then 3 with the
    // two videos.
    StartScene();
    TapToPlay();
    Frames(kFramesToOffer);
    EXPECT_FALSE(freeShown());
    ASSERT_TRUE(paidShown());
    Tap(*nitro().gameplayNitroButton);
    EXPECT_TRUE(paidShown());
  }
  EXPECT_EQ(GameManager::NitroUsageCount, 3);
}

TEST_F(NitroOffer, StaysAwayWhileAFailurePanelIsOpen) {
  Remote("nitroActivateLevel", "1");
  StartScene();
  TapToPlay();
  Frames(60);
  game::FailurePanels::instance->ExplodedPanelOpener();
  // The panel opened one second into the wait and stays open through these 840 frames, so the
  // moment of the offer passes behind it.
  Frames(kFramesToOffer);
  EXPECT_FALSE(freeShown());
  EXPECT_FALSE(paidShown());
}

TEST_F(NitroOffer, StaysAwayOnceTheRaceIsDecided) {
  Remote("nitroActivateLevel", "1");
  StartScene();
  TapToPlay();
  Frames(60);
  // Set by hand because no race is run here; the state has to say Victory before the result panel
  // opens.
  LevelManager::gameState = GameState::Victory;
  game::ResultPanels::instance->Complete(true);
  Frames(kFramesToOffer);
  EXPECT_FALSE(freeShown());
}

TEST_F(NitroOffer, IsHiddenWhenTheRaceEnds) {
  Remote("nitroActivateLevel", "1");
  StartScene();
  TapToPlay();
  Frames(kFramesToOffer);
  ASSERT_TRUE(freeShown());
  // No frame runs between this call and the check, so the button must be hidden within the call
  // itself.
  game::ResultPanels::instance->Complete(false);
  EXPECT_FALSE(freeShown());
}

TEST_F(NitroOffer, AContinueAfterAFailureOffersTheButtonAtOnce) {
  Remote("nitroActivateLevel", "1");
  // Any use before the race selects the paid button; at zero the free one would come instead.
  GameManager::NitroUsageCount = 2;
  StartScene();
  TapToPlay();
  game::FailurePanels::instance->ExplodedPanelOpener();
  game::FailurePanels::instance->ExplodePanelRewardedTrigger();
  // Only the two frames of the tap have run, far short of the 840 of the normal wait, so it is the
  // continue that brought the button.
  EXPECT_TRUE(paidShown());
}

}  // namespace
}  // namespace rl::testing
