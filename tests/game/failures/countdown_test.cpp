// Opening a failure panel and its countdown: the ring and the whole seconds left, the try-again
// link that comes only when the countdown has run out, and giving up through it.
#include "failure_fixture.h"

#include "platform/app/automation.h"
#include "platform/tween/tween.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace rl::game::testing {
namespace {

// Trailing zeros and a bare decimal point are dropped, so 4.0 gives "4" while 3.5 keeps its
// fraction. This is the text of a freshly opened panel; the running countdown shows whole seconds.
TEST(FailureSecondsText, TheCountdownLengthIsWrittenInItsShortestForm) {
  const std::pair<float, const char*> cases[] = {{4.0f, "4"}, {3.5f, "3.5"}, {0.25f, "0.25"}, {10.0f, "10"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(FailurePanels::SecondsText(seconds), text) << seconds;
}

// Fail opens the panel, starts a timer of the car's countdown length and adds a driver that passes
// it to the panels every frame. After that a test only has to let frames run.
class CountdownTest : public FailureTest {};

TEST_F(CountdownTest, OpeningHidesTheNitroButtonsAndShowsAFullCountdownWithOnlyTheContinue) {
  StartRace();
  panels().gameplayNitroButton->SetActive(true);
  panels().freeGameplayNitroButton->SetActive(true);
  // The opener is called without Fail, so no timer overwrites what it sets. A length other than
  // the default 4 and a ring at 0.3 show that both are written on opening.
  car().explodedTimerSecondLocal = 3.5f;
  panels().explodeTimeProgress->fillAmount = 0.3f;

  panels().ExplodedPanelOpener();

  EXPECT_TRUE(Active(panels().explodePanel));
  EXPECT_FALSE(Active(panels().fuelPanel));
  EXPECT_EQ(panels().explodeTimeProgressText->text, "3.5");
  EXPECT_FLOAT_EQ(panels().explodeTimeProgress->fillAmount, 1.0f);
  EXPECT_FALSE(Active(panels().gameplayNitroButton));
  EXPECT_FALSE(Active(panels().freeGameplayNitroButton));
  EXPECT_TRUE(panels().explodeRewardedButton->gameObject().activeInHierarchy());
  EXPECT_FALSE(Active(panels().explodeTryAgainButton));
}

TEST_F(CountdownTest, TheRingAndSecondsFollowTheTimerOfTheSlotModesPanel) {
  for (const bool explosion : {true, false}) {
    SCOPED_TRACE(explosion ? "explosion" : "empty tank");
    StartRace();
    // The display call is given only the timer, not a panel. Fail sets the mode (1 for an
    // explosion, 2 for an empty tank) along with opening the matching panel.
    Fail(explosion);
    Image& ring = *(explosion ? panels().explodeTimeProgress : panels().fuelTimeProgress);
    Text& seconds = *(explosion ? panels().explodeTimeProgressText : panels().fuelTimeProgressText);
    EXPECT_EQ(seconds.text, "4");  // the remote default length

    Run(1.5);
    // 1.5 of 4 seconds have passed, so 2.5 / 4 = 0.625 is left and the text reads "2". The
    // tolerance of 0.01 is 0.04 s, a little over two frames.
    EXPECT_NEAR(ring.fillAmount, 2.5f / 4.0f, 0.01f);
    EXPECT_EQ(seconds.text, "2");
    // The other panel stays as it was.
    Image& other = *(explosion ? panels().fuelTimeProgress : panels().explodeTimeProgress);
    EXPECT_FLOAT_EQ(other.fillAmount, 1.0f);
  }
}

TEST_F(CountdownTest, TheTryAgainLinkComesWhenAtMostTwoTenthsOfASecondAreLeft) {
  StartRace();
  Fail(true);
  Button& link = *panels().explodeTryAgainButton;
  Text& caption = *link.transform().GetChild(0)->gameObject().GetComponent<Text>();
  EXPECT_FLOAT_EQ(caption.color.a, 0.0f);

  const double shownAfter = Until([&] { return link.gameObject().activeSelf(); });
  // 4 s less the last 0.2 s is 3.8 s, give or take a frame and a half.
  EXPECT_NEAR(shownAfter, 3.8, 1.5 * kFrame);
  EXPECT_EQ(panels().explodeTimeProgressText->text, "0");

  Run(0.15);
  // About 3.95 s in, the timer alone would still give 0.05 / 4 = 0.0125, but the ring must already
  // be exactly empty.
  EXPECT_FLOAT_EQ(panels().explodeTimeProgress->fillAmount, 0.0f);
  Run(0.4);
  // The caption fades in from 0 and stops at 0.82, not at full opacity.
  EXPECT_NEAR(caption.color.a, 0.82f, 1e-4f);
  // The countdown stopped: nothing writes the panel any more.
  panels().explodeTimeProgressText->text = "kept";
  Run(0.5);
  EXPECT_EQ(panels().explodeTimeProgressText->text, "kept");
}

TEST_F(CountdownTest, NothingIsWrittenOnceTheRaceIsNoLongerFailed) {
  StartRace();
  Fail(false);
  Run(1.0);
  // Only the state changes; the timer goes on. 1 s + 3.5 s takes it past the 4 s, so a display
  // that ignored the state would change the text and show the link.
  LevelManager::gameState = GameState::Normal;
  const std::string before = panels().fuelTimeProgressText->text;
  Run(3.5);
  EXPECT_EQ(panels().fuelTimeProgressText->text, before);
  EXPECT_FALSE(Active(panels().fuelTryAgainButton));
}

TEST_F(CountdownTest, AfterTheCountdownTheTryAgainLinkGivesUp) {
  StartRace();
  Fail(false);
  Until([&] { return Active(panels().fuelTryAgainButton); });
  GameManager::LevelStatus = 1;

  panels().fuelTryAgainButton->onClick.Invoke();
  // The status is cleared by the tap itself, before any frame runs. The interstitial and the
  // reload come later, hence the wait below.
  EXPECT_EQ(GameManager::LevelStatus, 0);
  Until([&] { return loads > 0; });

  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(Sent("user_fuel_noThanks"));
  EXPECT_TRUE(Sent("level_failed"));
  EXPECT_TRUE(Sent("int_ad_impression"));
}

}  // namespace
}  // namespace rl::game::testing

namespace rl::game::testing {
namespace {

TEST_F(CountdownTest, TheFailuresStateShowsTheOpenPanelItsCountdownAndTheOil) {
  StartRace();
  const Automation& automation = engine().automation();
  EXPECT_EQ(automation.Lookup("failures.open"), nullptr);
  // 30 of 32 seconds used leaves 2 / 32 = 0.0625 of the tank, below the 0.2 at which the more-fuel
  // button shows. The button is updated by OilProgressShow, not by setting the fields.
  hud().oilTotalTime = 32.0f;
  hud().oilUsageTime = 30.0f;
  panels().OilProgressShow();
  Fail(true);
  Run(1.5);

  EXPECT_EQ(automation.Lookup("failures.open"), "explode");
  EXPECT_EQ(automation.Lookup("failures.explodePanel.text"), "2");
  EXPECT_NEAR(automation.Lookup("failures.explodePanel.fill").get<double>(), 0.625, 0.01);
  EXPECT_EQ(automation.Lookup("failures.explodePanel.tryAgainButton"), false);
  EXPECT_EQ(automation.Lookup("failures.oil.moreFuelButton"), true);
  EXPECT_EQ(automation.Lookup("failures.oil.oilUsageTime"), 30.0);
  // An open panel with a running countdown does not yet count as a way out being taken.
  EXPECT_EQ(automation.Lookup("failures.leaving"), false);
}

}  // namespace
}  // namespace rl::game::testing
