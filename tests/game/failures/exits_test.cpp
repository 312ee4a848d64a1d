// The ways out of a failed race: the four give-ups with their events, waits and interstitial, the
// speed-up restart with the try-again boost, and one way out at a time.
#include "failure_fixture.h"

#include <gtest/gtest.h>

namespace rl::game::testing {
namespace {

class ExitTest : public FailureTest {
 protected:
  /// The lost race's two buttons, bound as the result panel binds them.
  void LostRacePanel() {
    Transform& screen = hud().transform();
    speedUp = GameObject::Create<RectTransform>("speedUpTryAgainButton", &screen)->AddComponent<Button>();
    noThanks = GameObject::Create<RectTransform>("noThanksFailedButton", &screen)->AddComponent<Button>();
    BindLostRaceButtons(panels(), *speedUp, *noThanks);
  }
  /// Events sent from the `from`-th on.
  std::vector<std::string> EventsFrom(size_t from) const {
    std::vector<std::string> all = EventTypes();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
  }

  Ref<Button> speedUp, noThanks;
};

TEST_F(ExitTest, EachGiveUpReportsWaitsAsksForAnInterstitialAndReloads) {
  struct Case {
    const char* name;
    std::function<void()> tap;
    std::vector<std::string> events;
    double firstWaitS;
  };
  const std::vector<Case> cases = {
      {"explosion's try again",
       [this] { panels().explodeTryAgainButton->onClick.Invoke(); },
       {"user_exploded_noThanks", "level_failed"},
       0.1},
      {"empty tank's try again",
       [this] { panels().fuelTryAgainButton->onClick.Invoke(); },
       {"user_fuel_noThanks", "level_failed"},
       0.1},
      // The lost race's panel has sent the level-failed call itself.
      {"lost race's try again", [this] { noThanks->onClick.Invoke(); }, {"user_tryAgain_noThanks"}, 0.25},
      {"in-race retry", [this] { hud().retryButton->onClick.Invoke(); }, {"level_failed"}, 0.25},
  };
  Remote("delayerForInter", "0.25");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRace();
    LostRacePanel();
    GameManager::LevelStatus = 1;
    const size_t before = Corvane::events().size();
    const int shownBefore = network().counts().interstitials;

    c.tap();
    EXPECT_EQ(GameManager::LevelStatus, 0);
    EXPECT_EQ(EventsFrom(before), c.events);

    const double interstitialAfter = Until([this] { return Sent("int_ad_impression"); });
    EXPECT_NEAR(interstitialAfter, c.firstWaitS, 1.5 * kFrame);
    EXPECT_EQ(loads, 0);
    const double reloadAfter = interstitialAfter + Until([this] { return loads > 0; });
    EXPECT_NEAR(reloadAfter, c.firstWaitS + 0.3, 1.5 * kFrame);
    EXPECT_EQ(network().counts().interstitials, shownBefore + 1);
    // The viewer closes it; the next race has a fresh one loaded.
    network().Close(Time::realtimeSinceStartup);
    Corvane::Reset();
  }
}

TEST_F(ExitTest, TheGiveUpsWaitsAreInScaledTime) {
  StartRace();
  Time::timeScale = 0.5f;
  int frames = 0;
  hud().retryButton->onClick.Invoke();
  while (loads == 0 && frames < 600) {
    Frames(1);
    ++frames;
  }
  // (0.5 s + 0.3 s) of game time at half speed.
  EXPECT_NEAR(frames, 96, 2);
}

TEST_F(ExitTest, AWatchedSpeedUpVideoReloadsAtOnceWithTheTryAgainBoost) {
  StartRace();
  LostRacePanel();
  GameManager::LevelStatus = 1;
  GameManager::TryAgainBoost = 0;

  speedUp->onClick.Invoke();
  EXPECT_EQ(EventTypes(), (std::vector<std::string>{"rw_SPEED_UP_AGAIN_tapped", "user_tryAgain_ads_speed_up"}));
  Until([this] { return Sent("rw_SPEED_UP_AGAIN_completed"); });

  // The frame that paid the reward reloaded at its end.
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(GameManager::LevelStatus, 0);
  EXPECT_EQ(GameManager::TryAgainBoost, 1);
  EXPECT_FALSE(Sent("int_ad_impression"));
  EXPECT_FALSE(Sent("level_failed"));
}

TEST_F(ExitTest, ASpeedUpVideoNotWatchedKeepsTheLostRacesPanel) {
  StartRace();
  LostRacePanel();
  GameManager::LevelStatus = 1;
  network().PlanNextRewarded(RewardedOutcome::Skipped);

  speedUp->onClick.Invoke();
  Run(8.0);

  EXPECT_EQ(loads, 0);
  EXPECT_EQ(GameManager::TryAgainBoost, 0);
  EXPECT_EQ(GameManager::LevelStatus, 1);
  EXPECT_TRUE(Sent("rw_SPEED_UP_AGAIN_skipped"));
}

TEST_F(ExitTest, OnceAWayOutIsUnderWayFurtherTapsDoNothing) {
  StartRace();
  Fail(true);
  panels().explodeTryAgainButton->gameObject().SetActive(true);

  panels().explodeTryAgainButton->onClick.Invoke();
  panels().explodeTryAgainButton->onClick.Invoke();
  hud().retryButton->onClick.Invoke();
  panels().explodeRewardedButton->onClick.Invoke();
  EXPECT_TRUE(panels().leaving());
  Until([this] { return loads > 0; });
  Run(1.0);

  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Count("level_failed"), 1);
  EXPECT_EQ(Count("user_exploded_noThanks"), 1);
  EXPECT_EQ(Count("int_ad_impression"), 1);
  EXPECT_FALSE(Sent("rw_CONTINUE_tapped"));
  // The reloaded scene starts with no way out under way.
  EXPECT_FALSE(panels().leaving());
}

}  // namespace
}  // namespace rl::game::testing
