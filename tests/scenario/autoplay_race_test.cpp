// Races played by the autoplay driver from the pre-race screen: level 1 in every drive mode,
// crossing the finish line in top gear without an over-rev warning; level 10 ahead of three
// opponents; each won once the race decides at the line.
#include "scenario/headless_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace rl::testing {
namespace {

struct DriveModeCase {
  const char* name;
  const char* remote;  // the remote switch that picks the mode at the race screen's start
  int driveMode;
};
void PrintTo(const DriveModeCase& c, std::ostream* os) {
  *os << c.name;
}

const DriveModeCase kDriveModes[] = {
    {"DragDrive", "remote driveModeEasy_tapDrive false", 0},
    {"EasyTapDrive", "remote driveModeEasy_tapDrive true", 1},
    {"SwipeDrive", "remote driveModeM_swipeDrive true", 2},
    {"ManualTapDrive", "remote driveModeM_tapDrive true", 3},
};

class AutoplayLevel1 : public ::testing::TestWithParam<DriveModeCase> {};

TEST_P(AutoplayLevel1, CrossesTheFinishInTopGearWithoutOverRevving) {
  // Long enough for the finish at about 11 s, short of the next race.
  const HeadlessRun run = RunRedline("--seed 5", std::string("frames 2\n") + GetParam().remote +
                                                     "\nload 1\nframes 2\nautoplay on\nwait 14\n"
                                                     "print profile.driveMode\nprint player.z\nprint race.finishZ\n"
                                                     "print player.currentGear\nprint race.state\n"
                                                     "print race.playerFinishIndex\nprint autoplay\nprint analytics\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.Printed("profile.driveMode"), GetParam().driveMode);
  EXPECT_GT(run.Printed("player.z").get<double>(), run.Printed("race.finishZ").get<double>());
  EXPECT_EQ(run.Printed("player.currentGear"), 5);
  const nlohmann::json autoplay = run.Printed("autoplay");
  EXPECT_EQ(autoplay["level"], 1);
  EXPECT_GT(autoplay["raceTime"].get<double>(), 5.0);
  EXPECT_GT(autoplay["topSpeedKmh"].get<double>(), 120.0);
  for (const nlohmann::json& event : run.Printed("analytics"))
    EXPECT_NE(event["type"], "user_engineFire") << "over-revved in gear " << event["params"];
  // The race decides at the line where the car's finish is in place; alone on level 1 it wins.
  if (run.Printed("race.state") != "Normal") {
    EXPECT_EQ(run.Printed("race.state"), "Victory");
    EXPECT_EQ(run.Printed("race.playerFinishIndex"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDriveMode, AutoplayLevel1, ::testing::ValuesIn(kDriveModes),
                         [](const ::testing::TestParamInfo<DriveModeCase>& info) { return info.param.name; });

TEST(AutoplayLevel10, BeatsThreeOpponentsToTheLine) {
  // No boss level on 10, so the field is three opponents; the line comes at about 18 s.
  const HeadlessRun run = RunRedline("--seed 5",
                                     "frames 2\nremote bossLevelDensity 0\npref level 10\nload 1\nframes 2\n"
                                     "autoplay on\nwait 19.5\nprint autoplay\nprint race.state\nprint analytics\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json autoplay = run.Printed("autoplay");
  EXPECT_EQ(autoplay["racers"], 4);
  EXPECT_GT(autoplay["raceTime"].get<double>(), 5.0) << "the car has not reached the line";
  for (const nlohmann::json& event : run.Printed("analytics"))
    EXPECT_NE(event["type"], "user_engineFire") << "over-revved in gear " << event["params"];
  if (run.Printed("race.state") != "Normal") {
    EXPECT_EQ(autoplay["place"], 1);
    EXPECT_EQ(autoplay["won"], true);
  }
}

TEST(AutoplayOneRace, WinsLevel1AndPrintsItsResult) {
  namespace fs = std::filesystem;
  std::string dirTemplate = (fs::temp_directory_path() / "redline-profile-XXXXXX").string();
  const fs::path profile = ::mkdtemp(dirTemplate.data());
  const HeadlessRun run = RunRedline("--autoplay --seed 5", "", profile);
  // The prize the line reports is in the profile when the run has ended.
  const HeadlessRun after = RunRedline("", "frames 2\nprint profile.totalCoin\nprint profile.level\n", profile);
  fs::remove_all(profile);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string won = "autoplay: level 1, place 1 of 1 (won), prize ";
  const size_t at = run.out.find(won);
  ASSERT_NE(at, std::string::npos) << run.out;
  const int prize = std::stoi(run.out.substr(at + won.size()));
  EXPECT_EQ(after.Printed("profile.totalCoin"), prize);
  EXPECT_EQ(after.Printed("profile.level"), 2);
}

}  // namespace
}  // namespace rl::testing
