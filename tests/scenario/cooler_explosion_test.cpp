// Cooler mode on level 3: the driver races, the script then holds second gear over the rev limit
// until the engine blows; the explosion panel counts down, a watched continue advertisement lets
// the race go on, and the driver wins it.
#include "scenario/headless_run.h"
#include "scenario/printed_samples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace rl::testing {
namespace {

TEST(CoolerExplosion, ContinuedWithAWatchedAdvertisementTheRaceIsWon) {
  // With seed 5 the car is in second gear when handed back at 6 s, ahead of its opponents.
  const HeadlessRun run = RunRedline("--seed 5",
                                     "frames 2\npref username \"Ace\"\npref level 3\n"
                                     "remote engineBombActive true\nload 1\nframes 2\n"
                                     "autoplay on\nwait 6\nautoplay off\nprint player.currentGear\n"
                                     "wait 6\nprint race.state\nprint failures\nprint player.isEngineBombWorking\n"
                                     "ads finished\ntap explodeRewardedButton\nwait 0.5\nprint ads.network.showing\n"
                                     "wait 6\nprint race.state\nprint failures\nprint player.isEngineBombWorking\n"
                                     "autoplay on\nwait 9\nprint race.state\nprint race.playerFinishIndex\n"
                                     "print profile.level\nprint ads.network.counts\nprint analytics\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.Printed("player.currentGear"), 2);
  const std::vector<nlohmann::json> state = Samples(run, "race.state");
  const std::vector<nlohmann::json> failures = Samples(run, "failures");
  const std::vector<nlohmann::json> bomb = Samples(run, "player.isEngineBombWorking");
  ASSERT_EQ(state.size(), 3u);
  ASSERT_EQ(failures.size(), 2u);
  ASSERT_EQ(bomb.size(), 2u);

  // Blown up: the race is failed and the panel counts down towards its give-up button.
  EXPECT_EQ(state[0], "Failed");
  EXPECT_EQ(failures[0]["open"], "explode");
  const float fill = failures[0]["explodePanel"]["fill"];
  EXPECT_GT(fill, 0.0f);
  EXPECT_LT(fill, 1.0f);
  EXPECT_EQ(failures[0]["explodePanel"]["tryAgainButton"], false);
  EXPECT_EQ(bomb[0], true);
  int explosions = 0;
  for (const nlohmann::json& event : run.Printed("analytics"))
    if (event["type"] == "user_engineExploded") {
      ++explosions;
      EXPECT_EQ(event["params"]["gear"], 2);
    }
  EXPECT_EQ(explosions, 1);

  // The continue video plays and is watched to the end: the race is on again, the panel closed
  // and the engine defused.
  EXPECT_EQ(run.Printed("ads.network.showing")["format"], "rewarded");
  EXPECT_EQ(run.Printed("ads.network.counts")["finished"], 1);
  EXPECT_EQ(state[1], "Normal");
  EXPECT_EQ(failures[1]["open"], nullptr);
  EXPECT_EQ(bomb[1], false);

  // And won: first over the line, the level raised.
  EXPECT_EQ(state[2], "Victory");
  EXPECT_EQ(run.Printed("race.playerFinishIndex"), 0);
  EXPECT_EQ(run.Printed("profile.level"), 4);
}

}  // namespace
}  // namespace rl::testing
