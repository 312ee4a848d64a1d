// The end of an event race: the prize every fourth win, the victory panel's payout and the loss
// panel's retries, and the place in the event each of them leaves the player in.
#include "event_fixture.h"

#include "game/localization/localized_lines.h"
#include "sdk/ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rl::testing {
namespace {

// Wins 4, 8 and 12 give cars 12, 13 and 14, and each later fourth win gives coins: 16 turns 100
// coins into 1600. A prize win also ends the stay in the group, while 5 and 15 keep it.
TEST_F(EventTest, EveryFourthWinPaysTheGroupsPrize) {
  struct Case {
    int won;
    int car;    // 0: no car
    int bonus;  // coins paid by the prize panel
    int inEventAfter;
  };
  for (const Case& c : {Case{4, 12, 0, 0}, Case{8, 13, 0, 0}, Case{12, 14, 0, 0}, Case{16, 0, 1500, 0},
                        Case{20, 0, 1500, 0}, Case{5, 0, 0, 1}, Case{15, 0, 0, 1}}) {
    SCOPED_TRACE(::testing::Message() << "won event level " << c.won);
    // The event counts below are per round, so the events of the round before have to go.
    Corvane::Reset();
    GameManager::EventLevel = c.won;
    GameManager::InEvent = 1;
    // A car that is no prize, so a round without a car prize can show that the selection stays.
    GameManager::SelectedCarIndex = 3;
    GameManager::TotalCoin = 100;
    Remote("eventCoinReward", "1500");
    HUDevent& screen = StartScene();
    Finish(true);

    EXPECT_EQ(GameManager::EventLevel, c.won + 1);
    EXPECT_EQ(GameManager::InEvent, c.inEventAfter);
    const bool prize = c.car != 0 || c.bonus != 0;
    EXPECT_EQ(shown(screen.newCarPanel), prize);
    EXPECT_EQ(shown(screen.victoryPanel), !prize);
    // Only the prize is paid at this point. The race's own 60 coins wait for a button on the
    // victory panel.
    EXPECT_EQ(GameManager::TotalCoin, 100 + c.bonus);
    EXPECT_EQ(GameManager::SelectedCarIndex, c.car ? c.car : 3);
    if (c.car) {
      // Despite the key's name, 1 stands for a car the player owns.
      EXPECT_EQ(PlayerPrefs::GetInt(game::CarLockedKey(c.car)), 1) << "owned";
      EXPECT_EQ(screen.newCarPanelIcon->sprite.name, "BossSprites/Boss" + std::to_string(c.car));
      ASSERT_EQ(Sent("user_event_claimed_car").size(), 1u);
      EXPECT_EQ(Sent("user_event_claimed_car")[0].params->stringVals.at("claimedCarIndex"),
                "car" + std::to_string(c.car));
    }
    if (c.bonus) {
      EXPECT_EQ(screen.newCarPanelIcon->sprite.name, "CashSprite");
      EXPECT_EQ(screen.newCarPanelIcon->transform().GetChild(0)->gameObject().GetComponent<Text>()->text, "1500");
      EXPECT_EQ(Sent("user_event_claimMoney").size(), 1u);
    }
    if (prize) {
      EXPECT_EQ(screen.newCarPanel->transform().GetChild(0)->gameObject().GetComponent<Text>()->text,
                "YOU WON A PRIZE!");
      screen.NewCarPanelCloser();
      EXPECT_FALSE(shown(screen.newCarPanel));
      EXPECT_TRUE(shown(screen.victoryPanel)) << "the race's own coins follow";
    }
    EXPECT_EQ(screen.levelCashPanel->transform().GetChild(0)->gameObject().GetComponent<Text>()->text, "60");
    const std::vector<AnalyticsEvent> finals = Sent("user_event_finalResults");
    ASSERT_EQ(finals.size(), 1u);
    const Params& results = *finals[0].params;
    // This speed and the multiplier below are the fixed values of the fixture's car.
    EXPECT_EQ(results.intVals.at("lastSpeed"), 187);
    EXPECT_EQ(results.stringVals.at("lastMultiplier"), "x3");
    ASSERT_EQ(Sent("level_completed").size(), 1u);
    // The stored level has already moved on to the next one, so the event has to carry the level
    // from before the win.
    EXPECT_EQ(Sent("level_completed")[0].params->intVals.at("Event_Level"), c.won) << "the level won";
  }
}

// The 10 coins become 70 with the race's 60, and a second press must not add them again.
TEST_F(EventTest, WinningMidGroupKeepsThePlaceAndTheNextPressRacesWithoutAVideo) {
  GameManager::EventLevel = 5;
  GameManager::InEvent = 1;
  GameManager::TotalCoin = 10;
  HUDevent& screen = StartScene();
  Finish(true);
  ASSERT_TRUE(shown(screen.victoryPanel));
  EXPECT_EQ(GameManager::InEvent, 1);
  // Taken after the first load, so the difference counts only the reload that the button causes.
  const int loads = sceneLoads;
  screen.noThanksVictoryButton->Press();
  EXPECT_EQ(GameManager::TotalCoin, 70);
  screen.noThanksVictoryButton->Press();
  EXPECT_EQ(GameManager::TotalCoin, 70) << "paid once";
  EXPECT_EQ(Sent("user_event_victory_noThanks")[0].params->intVals.at("coin"), 60);
  Run(2.0);  // 1.6 s, the interstitial asked for in every case, 0.3 s more
  ASSERT_EQ(sceneLoads, loads + 1);
  EXPECT_EQ(GameManager::InEvent, 1);

  // The reload replaced the screen, so the reference from before must not be used any more.
  HUDevent& next = *HUDevent::instance;
  next.startButton->Press();
  // Long enough for a video to play, which gives the zero count below its meaning.
  Run(6.0);
  EXPECT_EQ(Sent("eventStart_race").size(), 1u);
  EXPECT_EQ(network().counts().rewarded, 0) << "no video to race on in the group";
  // The fixture's car outlives the reload. The first race was ended without a press, so this one
  // check comes from the press above.
  EXPECT_EQ(car.startChecks, 1);
}

// The button shows 3 × 60 = 180 beforehand, and exactly that is paid once the video has been
// watched.
TEST_F(EventTest, TheTripleCollectPaysThreeTimesForAWatchedVideo) {
  GameManager::EventLevel = 6;
  GameManager::InEvent = 1;
  GameManager::TotalCoin = 0;
  network().settings.rewarded = RewardedOutcome::Finished;
  HUDevent& screen = StartScene();
  Finish(true);
  EXPECT_EQ(screen.watchAdsButton->transform().GetChild(0)->gameObject().GetComponent<Text>()->text, "180");
  const int loads = sceneLoads;
  screen.watchAdsButton->Press();
  EXPECT_EQ(Sent("user_event_collect_ads_x3").size(), 1u);
  Run(6.0);
  EXPECT_EQ(GameManager::TotalCoin, 180);
  Run(2.0);
  EXPECT_EQ(sceneLoads, loads + 1);
  EXPECT_EQ(GameManager::InEvent, 1);
}

// The win itself moves the level to 5 and takes the player out of the group. Closing the prize and
// collecting the coins must not put the player back in.
TEST_F(EventTest, CollectingAfterTheGroupsLastRaceLeavesTheGroup) {
  GameManager::EventLevel = 4;
  GameManager::InEvent = 1;
  HUDevent& screen = StartScene();
  Finish(true);
  screen.NewCarPanelCloser();
  screen.noThanksVictoryButton->Press();
  Run(2.5);
  EXPECT_EQ(GameManager::InEvent, 0);
  EXPECT_EQ(GameManager::EventLevel, 5);
}

// A loss keeps the event level at 6, unlike a win, but gives up the place in the group. The same
// panel serves both results with different buttons.
TEST_F(EventTest, ALossLeavesTheGroupAndTheNextEntryNeedsAVideo) {
  GameManager::EventLevel = 6;
  GameManager::InEvent = 1;
  PlayerPrefs::SetInt("isEverEnteredTheEvent", 1);
  HUDevent& screen = StartScene();
  Finish(false);
  EXPECT_EQ(GameManager::InEvent, 0);
  EXPECT_EQ(GameManager::EventLevel, 6);
  EXPECT_TRUE(shown(screen.victoryPanel));
  EXPECT_TRUE(shown(screen.speedUpTryAgainButton));
  EXPECT_TRUE(shown(screen.noThanksFailedButton));
  EXPECT_FALSE(shown(screen.watchAdsButton));
  EXPECT_EQ(Sent("level_failed").size(), 1u);

  // Counted after the loss has played out, so that only the retry's reload adds to it.
  const int loads = sceneLoads;
  screen.noThanksFailedButton->Press();
  EXPECT_EQ(Sent("user_event_tryAgain_noThanks").size(), 1u);
  Run(1.0);
  ASSERT_EQ(sceneLoads, loads + 1);
  HUDevent& next = *HUDevent::instance;
  const Image* badge = next.startButton->transform().GetChild(1)->gameObject().GetComponent<Image>();
  // Sprite 2 is the video style of the start button.
  EXPECT_EQ(badge->sprite.name, next.startButtonSprites[2].name);
  next.startButton->Press();
  EXPECT_EQ(Sent("eventStart_joinWith_reward").size(), 1u);
}

// The loss alone would set InEvent to 0. The watched video brings it back to 1 and sets the boost
// for the next try.
TEST_F(EventTest, TheSpeedUpRetryKeepsThePlaceInTheGroup) {
  GameManager::EventLevel = 3;
  GameManager::InEvent = 1;
  network().settings.rewarded = RewardedOutcome::Finished;
  HUDevent& screen = StartScene();
  Finish(false);
  const int loads = sceneLoads;
  screen.speedUpTryAgainButton->Press();
  EXPECT_EQ(Sent("user_event_tryAgain_ads").size(), 1u);
  Run(6.0);
  EXPECT_EQ(sceneLoads, loads + 1);
  EXPECT_EQ(GameManager::InEvent, 1);
  EXPECT_EQ(GameManager::TryAgainBoost, 1);
  EXPECT_EQ(GameManager::LevelStatus, 0);
}

// With the engine-stop caption up, the call only makes the hint transparent. The text still reads
// SHIFT UP! although a down hint was asked for.
TEST_F(EventTest, TheGearHintStaysQuietWhileTheEngineStopCaptionShows) {
  HUDevent& screen = StartScene();
  screen.GearTextAnimater(true);
  EXPECT_EQ(screen.gearUpAndDownText->text, "SHIFT UP!");
  EXPECT_FLOAT_EQ(screen.gearUpAndDownText->color.a, 1.0f);
  screen.engineStopText->gameObject().SetActive(true);
  screen.GearTextAnimater(false);
  EXPECT_FLOAT_EQ(screen.gearUpAndDownText->color.a, 0.0f);
  EXPECT_EQ(screen.gearUpAndDownText->text, "SHIFT UP!") << "nothing else happens";
}

TEST_F(EventTest, TheSlowMotionFinishThrowsTheEventCarOnce) {
  GameManager::EventLevel = 2;
  HUDevent& screen = StartScene();
  // Called directly instead of through Finish, so that a tap can land while the slow motion is
  // still running.
  screen.Complete(true);
  Run(0.2);
  EXPECT_TRUE(screen.isNitroOnline);
  EXPECT_TRUE(shown(screen.nitroPanel));
  screen.NitroTapTapTap();
  EXPECT_EQ(screen.lastNitroTapCount, 1);
  // Outlasts the slow motion, whose end must reach the car exactly once. Even a single tap leaves
  // the throw at 0.5 or more.
  Run(4.0);
  EXPECT_FALSE(screen.isNitroOnline);
  EXPECT_FALSE(shown(screen.nitroPanel));
  EXPECT_EQ(car.finishesEnded, 1);
  EXPECT_GE(screen.oran, 0.5f) << "the throw's floor";
}

}  // namespace
}  // namespace rl::testing
