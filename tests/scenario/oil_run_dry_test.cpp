// Oil mode on level 2 with a small tank: the car runs dry, the empty-tank panel counts down to its
// give-up button, and giving up reloads the race on the same level. The interstitial follows the
// pacing: the give-up more than 30 s after launch shows one, the next give-up soon after does not.
#include "scenario/headless_run.h"
#include "scenario/printed_samples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace rl::testing {
namespace {

TEST(OilRunDry, GivingUpAfterTheCountdownRetriesTheLevelWithTheInterstitialPaced) {
  // Five seconds of oil run out in first gear about 6 s after the green light; the countdown
  // takes 4 s more. The first attempt starts 25 s after launch.
  const std::string attempt =
      "tap ttpPanel\ntap Slot1\nwait 12\nprint failures.fuelPanel\nprint player.fuelOver\nprint race.state\n"
      "tap fuelTryAgainButton\nwait 0.5\nprint ads.network.showing\nwait 6\nprint race.state\n"
      "print profile.level\nprint ads.network.counts.interstitials\n";
  const HeadlessRun run = RunRedline("--seed 5",
                                     "frames 2\npref level 2\nremote oilSystemActive true\n"
                                     "remote oilBaseValue 5.0\nload 1\nframes 2\nwait 25\n" +
                                         attempt + attempt + "print analytics\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> panel = Samples(run, "failures.fuelPanel");
  const std::vector<nlohmann::json> fuelOver = Samples(run, "player.fuelOver");
  const std::vector<nlohmann::json> state = Samples(run, "race.state");
  const std::vector<nlohmann::json> level = Samples(run, "profile.level");
  const std::vector<nlohmann::json> showing = Samples(run, "ads.network.showing");
  const std::vector<nlohmann::json> interstitials = Samples(run, "ads.network.counts.interstitials");
  ASSERT_EQ(panel.size(), 2u);
  ASSERT_EQ(state.size(), 4u);

  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("attempt " + std::to_string(i + 1));
    // Dry: the race failed with the panel's countdown run out and its give-up button shown.
    EXPECT_EQ(fuelOver[i], true);
    EXPECT_EQ(state[2 * i], "Failed");
    EXPECT_EQ(panel[i]["active"], true);
    EXPECT_EQ(panel[i]["fill"], 0.0);
    EXPECT_EQ(panel[i]["tryAgainButton"], true);
    // Given up: the race is back at its start on the same level.
    EXPECT_EQ(state[2 * i + 1], "BeforeStart");
    EXPECT_EQ(level[i], 2);
  }
  EXPECT_EQ(showing[0]["format"], "interstitial");
  EXPECT_EQ(showing[1], nullptr) << "the second give-up came within 30 s of the first advertisement";
  EXPECT_EQ(interstitials, (std::vector<nlohmann::json>{1, 1}));

  std::vector<std::string> events;
  for (const nlohmann::json& event : run.Printed("analytics"))
    if (event["type"] != "level_started" && event["type"] != "user_engineFire") events.push_back(event["type"]);
  EXPECT_EQ(events,
            (std::vector<std::string>{"user_fuelOver", "user_fuel_noThanks", "level_failed", "int_ad_impression",
                                      "user_fuelOver", "user_fuel_noThanks", "level_failed"}));
}

}  // namespace
}  // namespace rl::testing
