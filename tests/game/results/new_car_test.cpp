// The new-car offer: it opens with the car's picture and holds its decline button back a moment;
// a watched video gives the car and turns the offer into its claimed state; declining or closing
// brings the result panel with the prize.
#include "results_fixture.h"

#include "game/localization/localized_lines.h"

#include <gtest/gtest.h>

namespace rl::testing {
namespace {

// Finds a part of the offer by its place among the panel's children, so the tests depend on that
// order: 1 is the caption, 0, 2 and 3 belong to the open offer only, and 7 is the claimed state.
GameObject& Part(const ResultPanels& results, int index) {
  return results.newCarPanel->transform().GetChild(index)->gameObject();
}

class NewCarTest : public ResultsTest {
 protected:
  /// Level 5 won (the level is now 6), its boss car on offer in place of the result panel.
  ResultPanels& Offer(int car = 6) {
    // Level and coins are set before the scene starts, and Complete then raises the level. The 45
    // passed to StartScene is the prize that the closing tests look for on the result panel.
    GameManager::Level = 5;
    GameManager::TotalCoin = 20;
    ResultPanels& results = StartScene(45);
    GameManager::LevelStatus = 1;
    results.Complete(true);
    // This flag makes closing the offer open the result panel. It has to be set before the offer
    // closes; AnOfferOpenedBesideThePanelClosesAlone clears it to show the other path.
    results.isOtherPanelOnComplete = true;
    results.NewCarPanelOpener(car);
    return results;
  }
};

// The decline button is still hidden after 1.2 seconds and visible after 1.3, so the delay is
// pinned to within a tenth of a second.
TEST_F(NewCarTest, TheOfferShowsTheCarAndItsDeclineButtonAfterAMoment) {
  ResultPanels& results = Offer(6);
  EXPECT_TRUE(shown(results.newCarPanel));
  EXPECT_EQ(results.newCarIndex, 6);
  EXPECT_EQ(results.newCarPanelIcon->sprite.name, "BossSprites/Boss6");
  EXPECT_FALSE(shown(results.newCarPanelNoTh));
  EXPECT_TRUE(shown(results.newCarPanelClaim));
  EXPECT_FALSE(Part(results, 7).activeSelf());
  Run(1.2);
  EXPECT_FALSE(shown(results.newCarPanelNoTh));
  Run(0.1);
  EXPECT_TRUE(shown(results.newCarPanelNoTh));
  EXPECT_EQ(Part(results, 1).GetComponent<Text>()->text, "NEW CAR!");
}

TEST_F(NewCarTest, AWatchedVideoGivesTheCarAndShowsItClaimed) {
  ResultPanels& results = Offer(7);
  results.newCarPanelClaim->Press();
  // Long enough for the video to end and its reward to arrive; nothing is given at the press
  // itself.
  Run(6.0);

  EXPECT_EQ(GameManager::SelectedCarIndex, 7) << "the next race drives it";
  // Despite the key's name, 1 means that the car is owned and 0 that it is still locked.
  EXPECT_EQ(PlayerPrefs::GetInt("carLocked_7"), 1);
  EXPECT_EQ(Part(results, 1).GetComponent<Text>()->text, "NEW CAR UNLOCKED!");
  for (int offerOnly : {0, 2, 3}) EXPECT_FALSE(Part(results, offerOnly).activeSelf()) << offerOnly;
  EXPECT_TRUE(Part(results, 7).activeSelf());
  EXPECT_FALSE(results.newCarPanelClaim->interactable);
  // An ASSERT, because the next line reads the first event and must not run on an empty list.
  ASSERT_EQ(Sent("user_claimed_car").size(), 1u);
  EXPECT_EQ(Sent("user_claimed_car")[0].params->stringVals.at("claimedCarIndex"), "car7");
  EXPECT_FALSE(shown(hud().victoryPanel)) << "the result panel waits for the offer to close";
}

// The claim comes at 0.5 seconds and the check at 1.5, past the moment the button would have
// appeared. The claim therefore has to stop the pending reveal as well as hide what is already on
// screen.
TEST_F(NewCarTest, AClaimBeforeTheDeclineButtonComesKeepsItAway) {
  ResultPanels& results = Offer(6);
  Run(0.5);
  results.NewCarClaimRewardTrigger();
  Run(1.0);
  EXPECT_FALSE(shown(results.newCarPanelNoTh));
  EXPECT_TRUE(Part(results, 7).activeSelf());
}

TEST_F(NewCarTest, TheClaimedCaptionPulsesSixteenTimesAndSettles) {
  ResultPanels& results = Offer(6);
  // Calls the reward step directly and so skips the video, which keeps the pulse's timing exact
  // from here.
  results.NewCarClaimRewardTrigger();
  Transform& caption = Part(results, 1).transform();
  Run(0.5);
  // One swing takes half a second and ends at 1.25, and the next goes back to 1. Sixteen swings
  // last 8 seconds, so the check after 0.5 + 7.6 = 8.1 seconds finds the caption at rest.
  EXPECT_NEAR(caption.localScale.x, 1.25f, 0.01f);
  EXPECT_NEAR(caption.localScale.z, 1.0f, 1e-6f);
  Run(7.6);
  EXPECT_NEAR(caption.localScale.x, 1.0f, 1e-4f) << "an even number of swings ends where it began";
}

struct UnwatchedCase {
  const char* name;
  RewardedOutcome outcome;
};
// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct. Without it, a failure would print the parameter as raw bytes.
void PrintTo(const UnwatchedCase& c, std::ostream* os) {
  *os << c.name;
}

// NewCarTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class UnwatchedClaim : public NewCarTest, public ::testing::WithParamInterface<UnwatchedCase> {};

TEST_P(UnwatchedClaim, LeavesTheOfferOpenAndTheCarLocked) {
  // The outcome has to be set before the claim button is pressed, as that press starts the video.
  network().settings.rewarded = GetParam().outcome;
  ResultPanels& results = Offer(8);
  results.newCarPanelClaim->Press();
  Run(6.0);
  EXPECT_EQ(PlayerPrefs::GetInt("carLocked_8"), 0);
  EXPECT_EQ(GameManager::SelectedCarIndex, 0);
  EXPECT_TRUE(shown(results.newCarPanel));
  // The claim button works again, so the player can have another try, and the decline button has
  // still come up in its own time.
  EXPECT_TRUE(results.newCarPanelClaim->interactable);
  EXPECT_TRUE(shown(results.newCarPanelNoTh));
  EXPECT_TRUE(Sent("user_claimed_car").empty());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, UnwatchedClaim,
                         ::testing::Values(UnwatchedCase{"Skipped", RewardedOutcome::Skipped},
                                           UnwatchedCase{"Failed", RewardedOutcome::Failed},
                                           UnwatchedCase{"Unavailable", RewardedOutcome::Unavailable}),
                         [](const ::testing::TestParamInfo<UnwatchedCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

struct CloseCase {
  const char* name;
  bool decline;
  size_t declinedEvents;
};
void PrintTo(const CloseCase& c, std::ostream* os) {
  *os << c.name;
}

class ClosingTheOffer : public NewCarTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingTheOffer, OpensTheResultPanelAtOnceWithThePrizeAndTheCounter) {
  ResultPanels& results = Offer(6);
  // Waits until the decline button is on screen, so that the press below is one a player could
  // make.
  Run(1.5);
  // Changed after the scene has started with 20 coins, so a counter that reads 300 at the end must
  // have taken the amount from the profile again on closing.
  GameManager::TotalCoin = 300;
  if (GetParam().decline)
    results.newCarPanelNoTh->Press();
  else
    results.NewCarPanelCloser();

  EXPECT_FALSE(shown(results.newCarPanel));
  EXPECT_FALSE(results.isOtherPanelOnComplete);
  EXPECT_TRUE(shown(hud().victoryPanel));
  EXPECT_EQ(FirstChildText(*results.levelCashPanel), "45");
  // The video offer on the result panel is three times the prize: 3 * 45 = 135.
  EXPECT_EQ(FirstChildText(results.watchAdsButton->gameObject()), "135");
  EXPECT_EQ(Sent("user_declined_car").size(), GetParam().declinedEvents);
  EXPECT_EQ(network().counts().interstitials, 0) << "no interstitial on this path";
  Run(0.3);
  EXPECT_EQ(hud().cashText->text, "300");
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClosingTheOffer,
                         ::testing::Values(CloseCase{"NoThanks", true, 1}, CloseCase{"Closer", false, 0}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(NewCarTest, TheClaimedOffersButtonClosesItIntoTheResultPanel) {
  ResultPanels& results = Offer(6);
  results.NewCarClaimRewardTrigger();
  Part(results, 7).transform().GetChild(0)->gameObject().GetComponent<Button>()->Press();
  EXPECT_FALSE(shown(results.newCarPanel));
  EXPECT_TRUE(shown(hud().victoryPanel));
  EXPECT_TRUE(Sent("user_declined_car").empty());
}

// Calls the decline handler without waiting for its button. With the flag cleared, the offer
// closes and no result panel follows.
TEST_F(NewCarTest, AnOfferOpenedBesideThePanelClosesAlone) {
  ResultPanels& results = Offer(6);
  results.isOtherPanelOnComplete = false;
  results.NewCarPanelNoThanks();
  EXPECT_FALSE(shown(results.newCarPanel));
  EXPECT_FALSE(shown(hud().victoryPanel));
}

TEST_F(NewCarTest, TheQueryAsksTheProfileAndTheRaceControllersDensity) {
  GameManager::Level = 5;
  ResultPanels& results = StartScene();
  results.Complete(true);
  // The query runs after Complete has moved the level on to 6, and still answers for level 5, the
  // one just won.
  EXPECT_EQ(results.CompleteBossClaimSorgusu(), 6);
  PlayerPrefs::SetInt("carLocked_6", 1);
  const int car = results.CompleteBossClaimSorgusu();
  // With car 6 owned, the choice is a random one among the locked boss cars 7 to 11, so only the
  // range can be checked.
  EXPECT_GE(car, 7);
  EXPECT_LE(car, 11);
}

TEST_F(NewCarTest, AClaimedCarStaysOwnedAfterTheReload) {
  ResultPanels& results = Offer(9);
  results.NewCarClaimRewardTrigger();
  results.NewCarPanelCloser();
  results.noThanksVictoryButton->Press();
  // Leaves time for the scene to load again, so the values below are what the profile still holds
  // afterwards. The coins grow by the plain prize of 45, since its video was not watched.
  Run(2.5);
  EXPECT_EQ(GameManager::Level, 6);
  EXPECT_EQ(GameManager::SelectedCarIndex, 9);
  EXPECT_EQ(PlayerPrefs::GetInt("carLocked_9"), 1);
  EXPECT_EQ(GameManager::TotalCoin, 20 + 45);
}

}  // namespace
}  // namespace rl::testing
