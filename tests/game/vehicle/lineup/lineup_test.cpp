// The line-up as a progression: each car, driven by the autoplay driver from a standing start, is
// quicker than the one before it in its group (ordinary 0-5, boss 6-11, event prizes 12-14): it
// covers the distance sooner and reaches 100 km/h no later. Boss cars outrun every ordinary car,
// event prizes every boss car. All fifteen drive in one headless run on the first level, where
// the lever itself starts the race and the road is the player's alone.
#include "lineup_measure.h"
#include "scenario/headless_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace rl::testing {
namespace {

using lineup::kCars;
/// Frames between two looks at the car (1/60 s each).
constexpr int kStepFrames = 2;
constexpr double kStep = kStepFrames / 60.0;
/// Seconds each car is watched; the slowest covers the distance well within it.
constexpr double kWatch = 11.0;
constexpr double kDistanceM = 200.0;

struct Sample {
  bool racing = false;
  double kmh = 0.0, z = 0.0;
};

/// Seconds from the start until the car first reaches `value` of `field`, read between samples;
/// negative when it never does.
template <class Field>
double TimeTo(const std::vector<Sample>& samples, double value, Field field) {
  int start = -1;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (start < 0 && samples[i].racing) start = static_cast<int>(i);
    if (start < 0 || i == 0 || field(samples[i]) < value) continue;
    const double before = field(samples[i - 1]), after = field(samples[i]);
    const double between = after > before ? (value - before) / (after - before) : 1.0;
    return (static_cast<double>(i - 1 - start) + between) * kStep;
  }
  return -1.0;
}

struct CarRun {
  double zeroTo100 = -1.0;  ///< s
  double distance = -1.0;   ///< s over kDistanceM
};

std::vector<CarRun> DriveEveryCar() {
  std::ostringstream script;
  script << "frames 2\nautoplay on\n";
  const int looks = static_cast<int>(kWatch / kStep);
  for (int car = 0; car < kCars; ++car) {
    // Every car on the first level again: a won race has moved the profile on.
    script << "pref level 1\npref selectedCarIndex " << car << "\nload 1\nframes 2\n";
    for (int i = 0; i < looks; ++i)
      script << "frames " << kStepFrames << "\nprint race.state\nprint player.KMh\nprint player.z\n";
  }
  const HeadlessRun run = RunRedline("--seed 3", script.str());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::vector<Sample>> samples(kCars);
  std::istringstream lines(run.out);
  int car = 0, seen = 0;
  Sample sample;
  for (std::string line; std::getline(lines, line);) {
    const size_t eq = line.find(" = ");
    if (eq == std::string::npos) continue;
    const std::string path = line.substr(0, eq);
    const nlohmann::json value = nlohmann::json::parse(line.substr(eq + 3));
    if (path == "race.state") sample.racing = value == "Normal";
    if (path == "player.KMh") sample.kmh = value.get<double>();
    if (path != "player.z") continue;
    sample.z = value.get<double>();
    samples[static_cast<size_t>(car)].push_back(sample);
    if (++seen == looks) {
      seen = 0;
      ++car;
    }
  }
  std::vector<CarRun> runs;
  for (const std::vector<Sample>& s : samples) {
    const double startZ = s.empty() ? 0.0 : s.front().z;
    runs.push_back({TimeTo(s, 100.0, [](const Sample& x) { return x.kmh; }),
                    TimeTo(s, startZ + kDistanceM, [](const Sample& x) { return x.z; })});
  }
  return runs;
}

TEST(CarLineup, EachCarOutrunsTheOneBeforeItInItsGroup) {
  const std::vector<CarRun> runs = DriveEveryCar();
  ASSERT_EQ(runs.size(), static_cast<size_t>(kCars));
  for (int car = 0; car < kCars; ++car) {
    const CarRun& r = runs[static_cast<size_t>(car)];
    std::printf("car %2d: 0-100 km/h %.2f s, %.0f m %.2f s\n", car, r.zeroTo100, kDistanceM, r.distance);
    ASSERT_GT(r.zeroTo100, 0.0) << "car " << car << " never reached 100 km/h";
    ASSERT_GT(r.distance, 0.0) << "car " << car << " never covered " << kDistanceM << " m";
  }
  std::vector<double> distance, zeroTo100;
  for (const CarRun& r : runs) {
    distance.push_back(r.distance);
    zeroTo100.push_back(r.zeroTo100);
  }
  lineup::ExpectProgression(distance, zeroTo100, "the distance");
}

}  // namespace
}  // namespace rl::testing
