// The event seen from the main race scene with the clock outside its dates: the logo counts down
// before the start and cannot be pressed, is gone after the end, and nothing joins then.
#include "scenario/headless_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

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

}  // namespace
}  // namespace rl::testing
