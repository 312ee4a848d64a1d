// Measures the player cars as a player meets them: each car on a fresh profile (every upgrade at
// level 0), driven by the autoplay driver through a whole race of one level. The table it prints
// is the one to compare when the cars are retuned:
//   build/debug/tests/game/vehicle/lineup/test_game_vehicle_lineup   (or ctest -L lineup -V)
#pragma once

#include "scenario/headless_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace rl::testing::lineup {

constexpr int kCars = 15;
/// The race every car is timed on.
constexpr int kRaceLevel = 20;

struct CarFigures {
  int car = 0;
  double zeroTo100S = -1.0;   ///< s from the start light's go to 100 km/h; negative when never reached
  double topSpeedKmh = 0.0;   ///< km/h, the fastest before the finish line
  double raceTimeS = -1.0;    ///< s from the go to the finish line; negative when never reached
  std::string failure;        ///< why the run gave no figures, empty when it did
};

/// Frames between two looks at the speed (1/60 s each), and how long the start is watched.
constexpr int kStepFrames = 2;
constexpr double kStepS = kStepFrames / 60.0;
constexpr double kWatchStartS = 14.0;
/// Game seconds the whole race is given; the slowest car finishes well within it.
constexpr double kRaceLimitS = 32.0;

/// Seconds from the first racing sample to `kmh`, read between samples; negative when never.
inline double TimeTo(const std::vector<std::pair<bool, double>>& samples, double kmh) {
  int start = -1;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (start < 0 && samples[i].first) start = static_cast<int>(i);
    if (start < 0 || static_cast<int>(i) == start || samples[i].second < kmh) continue;
    const double before = samples[i - 1].second, after = samples[i].second;
    const double between = after > before ? (kmh - before) / (after - before) : 1.0;
    return (static_cast<double>(i - 1 - static_cast<size_t>(start)) + between) * kStepS;
  }
  return -1.0;
}

inline CarFigures MeasureCar(int car, int level = kRaceLevel) {
  std::ostringstream script;
  script << "frames 2\npref level " << level << "\npref selectedCarIndex " << car << "\nload 1\nframes 2\nautoplay on\n";
  const int looks = static_cast<int>(kWatchStartS / kStepS);
  for (int i = 0; i < looks; ++i) script << "frames " << kStepFrames << "\nprint race.state\nprint player.KMh\n";
  // The driver starts its next race a while after the line: read the finished one before that.
  script << "print player.car\n";
  for (int i = 0; i < static_cast<int>((kRaceLimitS - kWatchStartS) / kStepS); ++i)
    script << "frames " << kStepFrames << "\nprint autoplay.raceTime\nprint autoplay.topSpeedKmh\n";
  const HeadlessRun run = RunRedline("--seed 3", script.str());
  CarFigures figures;
  figures.car = car;
  if (run.exitCode != 0) {
    figures.failure = "exit " + std::to_string(run.exitCode) + ": " + run.err;
    return figures;
  }
  std::vector<std::pair<bool, double>> samples;
  std::istringstream lines(run.out);
  bool racing = false, finished = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("race.state = ", 0) == 0) racing = line == "race.state = \"Normal\"";
    if (line.rfind("player.KMh = ", 0) == 0) samples.emplace_back(racing, std::stod(line.substr(13)));
    if (line.rfind("autoplay.raceTime = ", 0) == 0 && figures.raceTimeS < 0.0) {
      figures.raceTimeS = std::stod(line.substr(20));
      finished = figures.raceTimeS >= 0.0;
    }
    if (line.rfind("autoplay.topSpeedKmh = ", 0) == 0 && finished && figures.topSpeedKmh == 0.0)
      figures.topSpeedKmh = std::stod(line.substr(23));
  }
  if (run.Printed("player.car") != "PlayerCar" + std::to_string(car)) {
    figures.failure = "raced " + run.Printed("player.car").dump();
    return figures;
  }
  figures.zeroTo100S = TimeTo(samples, 100.0);
  return figures;
}

/// Every car, a few at a time (each run is a process of its own).
inline std::vector<CarFigures> MeasureLineup(int level = kRaceLevel) {
  const unsigned parallel = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<CarFigures> all(kCars);
  for (int first = 0; first < kCars; first += static_cast<int>(parallel)) {
    std::vector<std::future<CarFigures>> running;
    for (int car = first; car < std::min(kCars, first + static_cast<int>(parallel)); ++car)
      running.push_back(std::async(std::launch::async, [car, level] { return MeasureCar(car, level); }));
    for (auto& r : running) {
      CarFigures f = r.get();
      all[static_cast<size_t>(f.car)] = f;
    }
  }
  return all;
}

inline std::string Table(const std::vector<CarFigures>& cars, int level = kRaceLevel) {
  std::string table = "car  group     0-100 km/h  top km/h  level-" + std::to_string(level) + " time\n";
  for (const CarFigures& f : cars) {
    const char* group = f.car <= 5 ? "ordinary" : f.car <= 11 ? "boss" : "event";
    char row[128];
    std::snprintf(row, sizeof row, "%3d  %-8s  %8.2f s  %8.1f  %10.2f s\n", f.car, group, f.zeroTo100S,
                  f.topSpeedKmh, f.raceTimeS);
    table += row;
  }
  return table;
}

/// Each car beats the one before it in its group (ordinary 0-5, boss 6-11, event prizes 12-14):
/// a shorter `time[car]` and a `zeroTo100[car]` no longer; each group's first car also beats the
/// last car of the group below. `over` names what `time` was taken over.
inline void ExpectProgression(const std::vector<double>& time, const std::vector<double>& zeroTo100, const char* over) {
  ASSERT_EQ(time.size(), static_cast<size_t>(kCars));
  ASSERT_EQ(zeroTo100.size(), static_cast<size_t>(kCars));
  struct Group {
    const char* name;
    int first, last;
  };
  for (const Group& g : {Group{"ordinary", 0, 5}, Group{"boss", 6, 11}, Group{"event", 12, 14}})
    for (size_t car = static_cast<size_t>(g.first) + 1; car <= static_cast<size_t>(g.last); ++car) {
      EXPECT_LT(time[car], time[car - 1]) << g.name << " car " << car << " is no quicker over " << over;
      EXPECT_LE(zeroTo100[car], zeroTo100[car - 1]) << g.name << " car " << car << " is slower to 100 km/h";
    }
  EXPECT_LT(time[6], time[5]) << "the first boss car is no quicker over " << over << " than the best ordinary car";
  EXPECT_LT(time[12], time[11]) << "the first event car is no quicker over " << over << " than the best boss car";
}

}  // namespace rl::testing::lineup
