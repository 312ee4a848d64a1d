// The line-up over a whole race: each car, on a fresh profile with no upgrades, finishes level 20
// sooner than the one before it in its group (ordinary 0-5, boss 6-11, event prizes 12-14) and
// reaches 100 km/h no later. The table of figures is printed for whoever retunes the cars.
#include "lineup_measure.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace rl::testing {
namespace {

using lineup::CarFigures;

TEST(CarLineup, EachCarFinishesALevel20RaceSoonerThanTheOneBeforeItInItsGroup) {
  const std::vector<CarFigures> cars = lineup::MeasureLineup();
  std::printf("%s", lineup::Table(cars).c_str());
  std::vector<double> times, zeroTo100;
  for (const CarFigures& f : cars) {
    ASSERT_TRUE(f.failure.empty()) << "car " << f.car << ": " << f.failure;
    ASSERT_GT(f.zeroTo100S, 0.0) << "car " << f.car << " never reached 100 km/h";
    ASSERT_GT(f.raceTimeS, 0.0) << "car " << f.car << " never reached the finish line";
    times.push_back(f.raceTimeS);
    zeroTo100.push_back(f.zeroTo100S);
  }
  lineup::ExpectProgression(times, zeroTo100, "the race");
}

}  // namespace
}  // namespace rl::testing
