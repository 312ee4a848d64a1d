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
  for (const CarFigures& f : cars) {
    ASSERT_TRUE(f.failure.empty()) << "car " << f.car << ": " << f.failure;
    ASSERT_GT(f.zeroTo100S, 0.0) << "car " << f.car << " never reached 100 km/h";
    ASSERT_GT(f.raceTimeS, 0.0) << "car " << f.car << " never reached the finish line";
  }
  struct Group {
    const char* name;
    int first, last;
  };
  for (const Group& g : {Group{"ordinary", 0, 5}, Group{"boss", 6, 11}, Group{"event", 12, 14}})
    for (int car = g.first + 1; car <= g.last; ++car) {
      const CarFigures& before = cars[static_cast<size_t>(car - 1)];
      const CarFigures& now = cars[static_cast<size_t>(car)];
      EXPECT_LT(now.raceTimeS, before.raceTimeS) << g.name << " car " << car << " is no quicker over the race";
      EXPECT_LE(now.zeroTo100S, before.zeroTo100S) << g.name << " car " << car << " is slower to 100 km/h";
    }
  EXPECT_LT(cars[6].raceTimeS, cars[5].raceTimeS) << "the first boss car is no quicker than the best ordinary car";
  EXPECT_LT(cars[12].raceTimeS, cars[11].raceTimeS) << "the first event car is no quicker than the best boss car";
}

}  // namespace
}  // namespace rl::testing
