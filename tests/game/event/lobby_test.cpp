// The event lobby: the start button's style and what a press of it does for each standing of the
// player, the group's stages and prize, and the time left.
#include "event_fixture.h"

#include "game/widgets/swell.h"
#include "sdk/ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace rl::testing {
namespace {

// The preference that the start button's press writes. The tests set and read it under the same
// key.
constexpr const char* kEntered = "isEverEnteredTheEvent";

// One row holds the player's standing and the remote values, then the button's look, then what a
// press leads to. As every video is skipped, a row has either a video or a race start, not both.
struct JoinCase {
  const char* what;
  int inEvent, eventLevel, everEntered;
  const char* mode;  // the remote value
  const char* cost;  // the remote value
  int coins;
  // The button before the press.
  int sprite;
  float scale;
  bool costShown;
  // The press, with every video skipped.
  const char* event;
  bool video, raceStarts;
  int inEventAfter, enteredAfter, coinsAfter;
};
// GoogleTest finds this overload by its name and prints the description for a failing row instead
// of the struct's raw bytes.
void PrintTo(const JoinCase& c, std::ostream* os) {
  *os << c.what;
}

class Join : public EventTest, public ::testing::WithParamInterface<JoinCase> {};

// The rows fix the order of the rules. A player in the group races at once. Otherwise a level past
// the first, or an earlier entry, means the video. Only then does the remote mode count: 0 or less
// is free, 1 takes coins or falls back to the video when they are too few, and above 1 is the
// video.
TEST_P(Join, StylesTheButtonAndJoinsByTheFirstMatchingRule) {
  const JoinCase& c = GetParam();
  GameManager::InEvent = c.inEvent;
  GameManager::EventLevel = c.eventLevel;
  GameManager::TotalCoin = c.coins;
  PlayerPrefs::SetInt(kEntered, c.everEntered);
  Remote("eventJoin_free_money_rw", c.mode);
  Remote("eventJoinCost", c.cost);
  // A skipped video gives no reward, so the rows show that the press alone does not let a player
  // in.
  network().settings.rewarded = RewardedOutcome::Skipped;
  // The standing and the remote values have to be in place before this, because the button is
  // checked as the scene leaves it.
  HUDevent& screen = StartScene();

  Transform& button = screen.startButton->transform();
  // Both children carry the same sprite and scale: sprite 0 for racing or a free entry, 1 for
  // coins, 2 for the video.
  for (int child : {1, 2}) {
    SCOPED_TRACE(child);
    const Image* image = button.GetChild(child)->gameObject().GetComponent<Image>();
    EXPECT_EQ(image->sprite.name, screen.startButtonSprites[static_cast<size_t>(c.sprite)].name);
    EXPECT_FLOAT_EQ(button.GetChild(child)->localScale.x, c.scale);
  }
  GameObject& cost = button.GetChild(3)->gameObject();
  EXPECT_EQ(cost.activeSelf(), c.costShown);
  if (c.costShown) {
    // The price shown is held at zero or above, so a remote "-50" appears as "0".
    EXPECT_EQ(cost.GetComponentInChildren<Text>()->text, std::to_string(std::max(0, std::stoi(c.cost))));
  }

  screen.startButton->Press();
  EXPECT_EQ(Sent(c.event).size(), 1u);
  EXPECT_EQ(Corvane::events().back().level, c.eventLevel);
  EXPECT_FALSE(screen.startButton->interactable) << "one press at a time";
  EXPECT_EQ(PlayerPrefs::GetInt(kEntered), c.enteredAfter) << "marked before the video's outcome";
  // The light comes on with the press itself when the race may start. In the video rows it has to
  // stay hidden.
  EXPECT_EQ(shown(screen.trafficLight), c.raceStarts);
  Run(6.0);  // any video plays and is skipped
  EXPECT_EQ(network().counts().rewarded, c.video ? 1 : 0);
  EXPECT_EQ(car.startChecks, c.raceStarts ? 1 : 0);
  EXPECT_EQ(shown(screen.eventPanel), !c.raceStarts);
  EXPECT_EQ(GameManager::InEvent, c.inEventAfter);
  EXPECT_EQ(GameManager::TotalCoin, c.coinsAfter);
  // Read a second time to show that the skipped video does not take the mark back.
  EXPECT_EQ(PlayerPrefs::GetInt(kEntered), c.enteredAfter);
  if (c.video) {
    EXPECT_TRUE(screen.startButton->interactable) << "a skipped video lets the player try again";
  }
}

// The edges with their numbers: 200 coins at a price of 200 leave 0, while 150 lead to the video.
// Mode 7 acts like 2, and -3 like 0. A price of -50 leaves the 100 coins as they are. Outside the
// group at level 5 the press leaves the entry mark at 0, whereas at level 1 it sets it to 1.
INSTANTIATE_TEST_SUITE_P(
    Standings, Join,
    ::testing::Values(
        JoinCase{"a new player with too few coins is offered the video", 0, 1, 0, "1", "200", 150, 2, 1.0f, false,
                 "eventStart_joinWith_reward", true, false, 0, 1, 150},
        JoinCase{"a new player with the coins pays them", 0, 1, 0, "1", "200", 250, 1, 1.0f, true,
                 "eventStart_joinWith_coin", false, true, 1, 1, 50},
        JoinCase{"exactly the price is enough", 0, 1, 0, "1", "200", 200, 1, 1.0f, true, "eventStart_joinWith_coin",
                 false, true, 1, 1, 0},
        JoinCase{"a free first entry", 0, 1, 0, "0", "200", 10, 0, 1.3f, false, "eventStart_joinWith_free", false,
                 true, 1, 1, 10},
        JoinCase{"a first entry by video", 0, 1, 0, "2", "200", 5000, 2, 1.0f, false, "eventStart_joinWith_reward",
                 true, false, 0, 1, 5000},
        JoinCase{"a player who tried once before needs the video", 0, 1, 1, "0", "200", 5000, 2, 1.0f, false,
                 "eventStart_joinWith_reward", true, false, 0, 1, 5000},
        JoinCase{"a player out of the group further up needs the video", 0, 5, 0, "0", "200", 5000, 2, 1.0f, false,
                 "eventStart_joinWith_reward", true, false, 0, 0, 5000},
        JoinCase{"a player in the group races at once", 1, 6, 1, "1", "200", 0, 0, 1.3f, false, "eventStart_race",
                 false, true, 1, 1, 0},
        JoinCase{"a mode above 2 is the video", 0, 1, 0, "7", "200", 5000, 2, 1.0f, false,
                 "eventStart_joinWith_reward", true, false, 0, 1, 5000},
        JoinCase{"a mode below 0 is free", 0, 1, 0, "-3", "200", 0, 0, 1.3f, false, "eventStart_joinWith_free", false,
                 true, 1, 1, 0},
        JoinCase{"a negative price pays nothing out", 0, 1, 0, "1", "-50", 100, 1, 1.0f, true,
                 "eventStart_joinWith_coin", false, true, 1, 1, 100}));

// The first press marks the entry before the video's outcome is known, so the second visit is
// already past the first-entry rules. The watched video then joins and starts the race without
// touching the 1000 coins.
TEST_F(EventTest, ASkippedFirstVideoLeavesTheNextVisitOnTheVideoAndAWatchedOneJoins) {
  GameManager::TotalCoin = 150;
  network().settings.rewarded = RewardedOutcome::Skipped;
  StartScene().startButton->Press();
  Run(6.0);
  ASSERT_EQ(GameManager::InEvent, 0);

  GameManager::TotalCoin = 1000;  // coins earned since do not bring the coin entry back
  network().settings.rewarded = RewardedOutcome::Finished;
  // Loads the scene anew. The screen of the first visit is gone, so the checks need this new
  // reference.
  HUDevent& again = StartScene();
  const Image* badge = again.startButton->transform().GetChild(1)->gameObject().GetComponent<Image>();
  EXPECT_EQ(badge->sprite.name, again.startButtonSprites[2].name);
  again.startButton->Press();
  Run(6.0);
  EXPECT_EQ(GameManager::InEvent, 1);
  EXPECT_EQ(car.startChecks, 1);
  EXPECT_FALSE(shown(again.eventPanel));
  EXPECT_EQ(GameManager::TotalCoin, 1000);
}

// Stage and prize both come from the level in groups of four. For level 7, (7 - 1) % 4 = 2 gives
// STAGE 3, and (7 - 1) / 4 = 1 gives the second car, 13. Level 13 starts the fourth group, where
// coins replace the cars.
TEST_F(EventTest, TheLobbyShowsTheStageAndThePrizeOfTheGroup) {
  struct Case {
    int eventLevel;
    const char* caption;
    int animated;
    const char* prize;
  };
  for (const Case& c : {Case{1, "STAGE 1", 0, "BossSprites/Boss12"}, Case{2, "STAGE 2", 1, "BossSprites/Boss12"},
                        Case{7, "STAGE 3", 2, "BossSprites/Boss13"}, Case{12, "FINAL STAGE", 3, "BossSprites/Boss14"},
                        Case{13, "STAGE 1", 0, "CashSprite"}}) {
    SCOPED_TRACE(::testing::Message() << "event level " << c.eventLevel);
    GameManager::EventLevel = c.eventLevel;
    Remote("eventCoinReward", "2500");
    HUDevent& screen = StartScene();
    EXPECT_EQ(screen.t_Level->text, c.caption);
    for (int i = 0; i < 4; ++i) {
      GameObject& item = *screen.items[static_cast<size_t>(i)];
      // Only the current stage's tile swells. Child 3 of a tile is on just for the stages already
      // behind the player.
      EXPECT_EQ(item.GetComponent<game::widgets::Swell>()->enabled(), i == c.animated) << "item " << i;
      EXPECT_EQ(item.transform().GetChild(3)->gameObject().activeSelf(), i < c.animated) << "item " << i;
      // Stages to come lose half their opacity, on the tile and on its first text.
      const float alpha = i > c.animated ? 0.5f : 1.0f;
      EXPECT_NEAR(item.GetComponentInChildren<Text>()->color.a, alpha, 1e-5f) << "item " << i;
    }
    EXPECT_EQ(screen.prizeSprite->sprite.name, c.prize);
    GameObject& amount = screen.prizeSprite->transform().GetChild(0)->gameObject();
    // The amount belongs to the coin prize and stays hidden under a car.
    EXPECT_EQ(amount.activeSelf(), std::string(c.prize) == "CashSprite");
    if (amount.activeSelf()) {
      EXPECT_EQ(amount.GetComponent<Text>()->text, "2500");
    }
    EXPECT_EQ(GameManager::DriveMode, 1) << "the event always runs in easy tap drive";
  }
}

TEST_F(EventTest, TheScreenStartsTheEventLevelForAnalytics) {
  GameManager::EventLevel = 6;
  StartScene();
  ASSERT_EQ(Sent("level_started").size(), 1u);
  EXPECT_EQ(Sent("level_started")[0].level, 6);
  EXPECT_EQ(Sent("level_started")[0].params->intVals.at("Event_Level"), 6);
}

// Smaller units are dropped, not rounded: 1 day, 3 hours and 59 seconds reads as 1 day and 3
// hours. Two seconds is the least that is counted down; from 1 second down through negative spans
// the text is a fixed 10 minutes. The double spaces are part of the expected text.
TEST_F(EventTest, CountdownTextsNameTheTwoLargestUnits) {
  StartScene();
  struct Case {
    int64_t seconds;
    const char* text;
  };
  const int64_t h = 3600, d = 86400;
  for (const Case& c : {Case{d + 3 * h + 59, "EVENT ENDS IN 1 DAYS 3 HOURS"},
                        Case{5 * h + 7 * 60 + 30, "EVENT ENDS IN 5  HOURS 7 MINUTES"},
                        Case{3 * 60 + 4, "EVENT ENDS IN 3  MINUTES 4 SECONDS"}, Case{2, "EVENT ENDS IN 2 SECONDS"},
                        Case{1, "EVENT ENDS IN 10 MINUTES"}, Case{0, "EVENT ENDS IN 10 MINUTES"},
                        Case{-5 * d, "EVENT ENDS IN 10 MINUTES"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(HUDevent::EventCountdownText(TimeSpan{c.seconds}), c.text);
  }
}

TEST_F(EventTest, TheTimeLeftFollowsTheClockEverySecond) {
  Remote("santaEventEndDate", "2024-12-21 15:10:00");
  HUDevent& screen = StartScene();  // 12:00:00 plus the scene's first 1.5 s
  device_.clock().Set(DateTime{2024, 12, 21, 10, 0, 0});
  // The text is refreshed once a second, so one second of frames is enough to pick up the moved
  // clock.
  Run(1.0);
  EXPECT_EQ(screen.eventEndTime->text, "EVENT ENDS IN 5  HOURS 10 MINUTES");
  // One second before the end already falls under the fixed 10-minute text.
  device_.clock().Set(DateTime{2024, 12, 21, 15, 9, 59});
  Run(1.0);
  EXPECT_EQ(screen.eventEndTime->text, "EVENT ENDS IN 10 MINUTES");
}

// The default lies before the fixture's clock in 2024, so the time left is negative.
TEST_F(EventTest, AnEndDateThatDoesNotReadAsADateCountsToTheDefault) {
  Remote("santaEventEndDate", "soon");
  HUDevent& screen = StartScene();
  EXPECT_EQ(screen.santaEventEndDate, (DateTime{2020, 12, 31, 23, 0, 0}));
}

TEST_F(EventTest, TheCloseButtonLeadsBackToTheMainRaceScene) {
  StartScene().HandleEventEventPanelCloser();
  // The load takes effect in the next frame, not inside the call. Index 1 is the main race scene
  // in the fixture's build list.
  Frames(1);
  EXPECT_EQ(world().activeScene().buildIndex, 1);
}

}  // namespace
}  // namespace rl::testing
