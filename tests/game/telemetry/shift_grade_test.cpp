// Shift grades at the exact edges of the over-rev zone and of the torque crossover.
#include "game/telemetry/shift_grade.h"

#include <gtest/gtest.h>

namespace rl::game {
namespace {

/// Two gears with flat curves, so the pull of each is a plain number: gear 1 pulls 1.0 × its
/// factor 1.1, gear 2 pulls `secondPull`. With speedOfGear 2, gear 1 spans 0..80 km/h (r = 0.75
/// at 60 km/h) and gear 2 spans 40..120 km/h (r = 0.75 at 100 km/h).
TorqueAdjustmentClassFree2 FlatRecord(float secondPull) {
  TorqueAdjustmentClassFree2 rec;
  rec.speedOfGear = 2.0f;
  rec.gears[0] = GearCurve({{0.0f, 1.0f}});
  rec.gears[1] = GearCurve({{0.0f, secondPull}});
  rec.minVelocityGears[0] = 0.0f;
  rec.maxVelocityGears[0] = 40.0f;
  rec.minVelocityGears[1] = 20.0f;
  rec.maxVelocityGears[1] = 60.0f;
  return rec;
}

TEST(GradeShift, EdgesOfTheOverRevZoneAndOfTheCrossover) {
  struct Case {
    const char* what;
    float secondPull;
    int from, to;
    float kmh;
    ShiftGrade expected;
  } cases[] = {
      {"up at r = 0.75 exactly, second pulling as hard as first (1.1): good", 1.1f, 1, 2, 60.0f, ShiftGrade::Good},
      {"up just past r = 0.75: over-rev, however well second pulls", 1.1f, 1, 2, 60.01f, ShiftGrade::OverRev},
      {"up at r = 0.75 with second pulling a little less: early", 1.09f, 1, 2, 60.0f, ShiftGrade::Early},
      {"the gear factor counts: second's bare 1.0 is less than first's 1.1", 1.0f, 1, 2, 30.0f, ShiftGrade::Early},
      {"up low in the band with second stronger: good", 1.5f, 1, 2, 10.0f, ShiftGrade::Good},
      {"down into first at its r = 0.75: good when first pulls harder", 1.0f, 2, 1, 60.0f, ShiftGrade::Good},
      {"down into first past its r = 0.75: over-rev", 1.0f, 2, 1, 60.01f, ShiftGrade::OverRev},
      {"down into a weaker gear: early", 2.0f, 2, 1, 50.0f, ShiftGrade::Early},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GradeShift(FlatRecord(c.secondPull), c.from, c.to, c.kmh), c.expected) << c.what;
}

TEST(GradeShift, TheShippedGearingFromTheTorqueCurves) {
  TorqueAdjustmentClassFree2 rec;
  PlayerGearTables(1.0f).ApplyTo(rec);  // speedOfGear 2: gear 1 spans 0..60 km/h
  // Halfway up first gear, first still pulls far harder than second.
  EXPECT_EQ(GradeShift(rec, 1, 2, 30.0f), ShiftGrade::Early);
  // Seventh's band (160..180 km/h) lies where eighth already pulls harder.
  EXPECT_EQ(GradeShift(rec, 7, 8, 170.0f), ShiftGrade::Good);
  // First gear at 46 km/h is past r = 0.75 (45 km/h).
  EXPECT_EQ(GradeShift(rec, 1, 2, 46.0f), ShiftGrade::OverRev);
  EXPECT_STREQ(ShiftGradeColour(ShiftGrade::Good), "green");
  EXPECT_STREQ(ShiftGradeColour(ShiftGrade::Early), "amber");
  EXPECT_STREQ(ShiftGradeColour(ShiftGrade::OverRev), "red");
}

}  // namespace
}  // namespace rl::game
