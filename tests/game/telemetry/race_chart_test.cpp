// Whole races played headless to the result panel: the chart after a win and after a loss, and the
// settings toggle that takes it off.
#include "scenario/headless_run.h"
#include "scenario/printed_samples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace rl::testing {
namespace {

TEST(RaceChart, AWonRaceShowsEveryShiftGradedAndThePlayerAsTheWinner) {
  // The driver wins level 1 alone; handed back after the line, the panel opens once the car rests.
  const HeadlessRun run = RunRedline("--seed 3",
                                     "frames 2\nautoplay on\nwait 12\nautoplay off\nwait 8\n"
                                     "print results.open\nprint telemetry\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.Printed("results.open"), "victoryPanel");
  const nlohmann::json t = run.Printed("telemetry");
  EXPECT_EQ(t["shown"], true);
  EXPECT_EQ(t["finished"], true);
  EXPECT_EQ(t["winnerMark"], true);
  EXPECT_EQ(t["winnerTime"], t["raceTime"]);
  EXPECT_GT(t["samples"].get<int>(), 100);
  // First to fifth, one shift at a time, each graded.
  ASSERT_EQ(t["shifts"].size(), 4u);
  const std::set<std::string> colours{"green", "amber", "red"};
  for (size_t i = 0; i < t["shifts"].size(); ++i) {
    const nlohmann::json& s = t["shifts"][i];
    EXPECT_EQ(s["from"], static_cast<int>(i) + 1);
    EXPECT_EQ(s["to"], static_cast<int>(i) + 2);
    EXPECT_EQ(colours.count(s["colour"].get<std::string>()), 1u) << s;
    EXPECT_LT(s["time"].get<float>(), t["raceTime"].get<float>());
  }
}

TEST(RaceChart, ALostRaceMarksTheWinnersTimeAndTheSettingTakesTheChartOff) {
  // Level 2 crept in first gear: the opponent crosses first. The second race has the chart
  // switched off on the settings panel before it starts.
  const std::string race = "tap ttpPanel\ntap Slot1\nwait 32\nprint results.open\nprint telemetry\n";
  const HeadlessRun run = RunRedline("--seed 3", "frames 2\npref level 2\nload 1\nframes 2\n" + race +
                                                     "load 1\nframes 2\ntap settingsButton\ntap b_Telemetry\n"
                                                     "print profile.telemetryChart\ntap settingsPanelClose\n" +
                                                     race);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> open = Samples(run, "results.open");
  const std::vector<nlohmann::json> telemetry = Samples(run, "telemetry");
  ASSERT_EQ(open.size(), 2u);
  ASSERT_EQ(telemetry.size(), 2u);

  const nlohmann::json& lost = telemetry[0];
  EXPECT_EQ(open[0], "victoryPanel");
  EXPECT_EQ(lost["shown"], true);
  EXPECT_EQ(lost["winnerMark"], true);
  ASSERT_TRUE(lost["winnerTime"].is_number());
  EXPECT_GT(lost["winnerTime"].get<float>(), 1.0f);
  EXPECT_LT(lost["winnerTime"].get<float>(), lost["raceTime"].get<float>());
  EXPECT_TRUE(lost["shifts"].empty());

  EXPECT_EQ(run.Printed("profile.telemetryChart"), 0);
  const nlohmann::json& hidden = telemetry[1];
  EXPECT_EQ(open[1], "victoryPanel");
  EXPECT_EQ(hidden["enabled"], false);
  EXPECT_EQ(hidden["shown"], false);
  EXPECT_EQ(hidden["winnerMark"], false);
  // Still recorded, only not shown.
  EXPECT_EQ(hidden["finished"], true);
}

}  // namespace
}  // namespace rl::testing
