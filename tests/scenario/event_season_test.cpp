// A season of the event played from the main race scene, with the clock inside and outside the
// event's dates: the logo counts down before the start and cannot be pressed, is gone after the
// end, and nothing joins then; inside them the popup leads in, the entry is paid in coins, four
// races are won and car 12 is given (owned and selected); after a lost race the next entry needs
// a video.
#include "scenario/headless_run.h"
#include "scenario/printed_samples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace rl::testing {
namespace {

const char* const kEventDates =
    "remote santaEventActive true\n"
    "remote santaEventAnnounceDate 2026-12-01 00:00:00\n"
    "remote santaEventStartDate 2026-12-10 00:00:00\n"
    "remote santaEventEndDate 2026-12-31 23:00:00\n";

/// The main race scene on `now`, as a fresh launch finds it (the popup's once a launch to come)
/// or later in the same launch.
std::string MainSceneAt(const std::string& now, bool freshLaunch = true) {
  return "clock set \"" + now + "\"\n" + (freshLaunch ? "pref sessionStart 0\n" : "") + "load 1\nwait 1.5\n";
}

TEST(EventSeason, BeforeTheStartTheLogoCountsDownAndAfterTheEndItIsGone) {
  const std::string script = std::string("frames 2\npref level 2\n") + kEventDates + MainSceneAt("2026-12-05 12:00:00") +
                             "print ui.eventLogoButton.active\nprint ui.eventLogoButton.interactable\n"
                             "print ui.eventDateText.text\nprint ui.eventPopupPanel.active\n" +
                             MainSceneAt("2027-01-02 12:00:00") +
                             "expect ui.eventLogoButton.active == false\nexpect ui.eventPopupPanel.active == false\n"
                             "print scene.index\nprint event.InEvent\nprint analytics\n";
  const HeadlessRun run = RunRedline("--seed 3", script);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.Printed("ui.eventLogoButton.active"), true);
  EXPECT_EQ(run.Printed("ui.eventLogoButton.interactable"), false) << "counting down, not open";
  EXPECT_EQ(run.Printed("ui.eventDateText.text"), "4 DAYS 11 HOURS ");
  EXPECT_EQ(run.Printed("ui.eventPopupPanel.active"), false);
  EXPECT_EQ(run.Printed("scene.index"), 1);
  EXPECT_EQ(run.Printed("event.InEvent"), 0);
  for (const nlohmann::json& event : run.Printed("analytics"))
    EXPECT_NE(event["type"].get<std::string>().rfind("eventStart_", 0), 0u) << event.dump();
}

/// The season's run, played once for its checks: the join from the popup with coins, four races
/// won by the autoplay driver, then by hand a video entry, a lost race and the way back in.
class EventSeasonRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string script = std::string("frames 2\npref level 2\npref totalCoin 500\n") + kEventDates +
                         MainSceneAt("2026-12-20 12:00:00") +
                         "print ui.eventPopupPanel.active\ntap JoinEvent\nframes 3\nprint scene.index\n"
                         "print event.startButtonStyle\ntap startButton\nframes 2\nprint profile.totalCoin\n"
                         "print event.InEvent\nautoplay on\n";
    // Four event races take about two minutes; the state is looked at every 2 s until well after.
    for (int i = 0; i < 120; ++i)
      script +=
          "wait 2\nprint autoplay.eventRacesDone\nprint event.EventLevel\nprint event.InEvent\n"
          "print profile.carLocked_12\nprint profile.selectedCarIndex\nprint scene.index\n";
    // By hand from here: back into the event by the logo, a video entry, a race left to the rival.
    script += "autoplay off\n" + MainSceneAt("2026-12-21 12:00:00", false) +
              "tap eventLogoButton\nframes 3\nprint event.startButtonStyle\nads finished\ntap startButton\n"
              "wait 8\nprint race.state\nprint event.InEvent\nwait 60\nprint race.state\n"
              "print event.InEvent\nprint event.open\ntap noThanksFailedButton\nwait 12\n"
              "print scene.index\nprint event.startButtonStyle\nads skipped\ntap startButton\nwait 8\n"
              "print event.InEvent\nprint event.startButtonInteractable\nprint analytics\n";
    run_ = new HeadlessRun(RunRedline("--seed 3", script));
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(run_->exitCode, 0) << run_->out << run_->err; }
  static int Count(const std::string& type) {
    int n = 0;
    for (const nlohmann::json& event : run_->Printed("analytics"))
      if (event["type"] == type) ++n;
    return n;
  }
  static inline HeadlessRun* run_ = nullptr;
};

TEST_F(EventSeasonRun, ThePopupLeadsInAndTheCoinsPayTheFirstEntry) {
  EXPECT_EQ(run_->Printed("ui.eventPopupPanel.active"), true);
  const std::vector<nlohmann::json> scenes = Samples(*run_, "scene.index");
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.front(), 2) << "JOIN loads the event scene";
  const std::vector<nlohmann::json> styles = Samples(*run_, "event.startButtonStyle");
  ASSERT_FALSE(styles.empty());
  EXPECT_EQ(styles.front()["sprite"], 1) << "the coin entry";
  EXPECT_EQ(styles.front()["costShown"], true);
  const std::vector<nlohmann::json> coins = Samples(*run_, "profile.totalCoin");
  ASSERT_FALSE(coins.empty());
  EXPECT_EQ(coins.front(), 300);
  EXPECT_EQ(Count("eventStart_joinWith_coin"), 1);
}

TEST_F(EventSeasonRun, FourWinsGiveCarTwelveOwnedAndSelected) {
  const std::vector<nlohmann::json> done = Samples(*run_, "autoplay.eventRacesDone");
  const std::vector<nlohmann::json> levels = Samples(*run_, "event.EventLevel");
  const std::vector<nlohmann::json> owned = Samples(*run_, "profile.carLocked_12");
  const std::vector<nlohmann::json> selected = Samples(*run_, "profile.selectedCarIndex");
  const std::vector<nlohmann::json> inEvent = Samples(*run_, "event.InEvent");
  ASSERT_EQ(done.size(), levels.size());
  size_t fourth = 0;
  while (fourth < done.size() && done[fourth] != 4) ++fourth;
  ASSERT_LT(fourth, done.size()) << "four event races were not played in time";
  EXPECT_EQ(levels[fourth], 5);
  EXPECT_EQ(owned[fourth], 1);
  EXPECT_EQ(selected[fourth], 12);
  EXPECT_EQ(inEvent[fourth + 1], 0) << "the group is complete";
  for (size_t i = fourth; i < done.size(); ++i) EXPECT_EQ(done[i], 4) << "the next entry is not free";
  EXPECT_EQ(Count("user_event_claimed_car"), 1);
  EXPECT_EQ(Count("eventStart_race"), 3) << "races two to four start from the group already joined";
}

TEST_F(EventSeasonRun, ALostRaceLeavesTheEventAndTheWayBackNeedsAVideo) {
  const std::vector<nlohmann::json> styles = Samples(*run_, "event.startButtonStyle");
  ASSERT_GE(styles.size(), 3u);
  EXPECT_EQ(styles[1]["sprite"], 2) << "after the completed group: a video";
  const std::vector<nlohmann::json> states = Samples(*run_, "race.state");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0], "Normal") << "the watched video joined and the race runs";
  EXPECT_EQ(states[1], "Failed") << "the rival finished first";
  const std::vector<nlohmann::json> inEvent = Samples(*run_, "event.InEvent");
  ASSERT_GE(inEvent.size(), 4u);
  EXPECT_EQ(inEvent[inEvent.size() - 3], 1);
  EXPECT_EQ(inEvent[inEvent.size() - 2], 0) << "the loss";
  EXPECT_EQ(run_->Printed("event.open"), "victoryPanel");
  EXPECT_EQ(styles[2]["sprite"], 2) << "after the loss: a video";
  EXPECT_EQ(inEvent.back(), 0) << "a skipped video joins nothing";
  EXPECT_EQ(run_->Printed("event.startButtonInteractable"), true);
  EXPECT_EQ(Count("eventStart_joinWith_reward"), 2);
  EXPECT_EQ(Count("user_event_tryAgain_noThanks"), 1);
}

}  // namespace
}  // namespace rl::testing
