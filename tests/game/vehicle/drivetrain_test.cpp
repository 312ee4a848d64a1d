// The shared torque model and gear tables, evaluated without a physics world.
#include "game/vehicle/drivetrain.h"

#include <gtest/gtest.h>

namespace rl::game {
namespace {

// Pins the vehicle model's plain functions to numbers worked out by hand: wheel torque, the
// player's gear scale and ratios, air drag, opponent power and shift speeds, and angle clamping.
// Where a torque record is needed, a test default-constructs one or fills it from a set of gear
// tables, then passes it with plain inputs to the function under test. The expected torques are
// built as one product: curve value × base torque × throttle × gear factor × car scale. Records
// are local to their test, so one test's changes never reach another.
TorqueAdjustmentClassFree2 PlayerRecord(float scale = 1.0f) {
  TorqueAdjustmentClassFree2 rec;
  PlayerGearTables(scale).ApplyTo(rec);
  return rec;
}

// Expected torques are written as a product of factors rather than a single number, so a failing
// row shows which factor went missing.
struct TorqueCase {
  const char* what;
  WheelTorqueInput in;
  float expected;  // N·m
};

TEST(WheelTorque, PlayerTable) {
  const TorqueAdjustmentClassFree2 rec = PlayerRecord();
  // Comes to 1500 N·m. The first row is then 1.8 × 1500 × 0.8 × 1.1 = 2376 N·m, and doubling the
  // car's scale doubles that to 4752.
  const float base = 3.0f * 500.0f;  // engineTorque × 500
  // A stationary wheel, no wheel-spin cuts, scale 1 unless the case says otherwise.
  auto in = [](float kmh, int gear, float vertical, float engine, float scale = 1.0f) {
    return WheelTorqueInput{.kmh = kmh,
                            .currentGear = gear,
                            .verticalInput = vertical,
                            .engineInput = engine,
                            .vehicleScale = scale,
                            .wheelRpm = 0,
                            .wheelRadiusM = 0.4f};
  };
  // Tables are indexed by gear minus one, so gear 8 reads gears[7]. The curve is read at half the
  // road speed here: 250 km/h looks up 125. In the clamped row one 1.1 is the throttle limit and
  // the other is gear 1's factor. The 250 and 250.1 rows fix the speed limit as inclusive.
  const TorqueCase cases[] = {
      {"gear 1 at a standstill reads 1.8 and gets the 1.1 gear factor", in(0, 1, 0.8f, 0.8f),
       1.8f * base * 0.8f * 1.1f},
      {"the car's scale multiplies the torque", in(0, 1, 0.8f, 0.8f, 2.0f), 1.8f * base * 0.8f * 1.1f * 2.0f},
      {"gear 1 at its peak (20 km/h)", in(20, 1, 0.8f, 0.8f), 2.0f * base * 0.8f * 1.1f},
      {"gear 2 at its peak (70 km/h), factor 1", in(70, 2, 0.8f, 0.8f), 1.0f * base * 0.8f},
      {"throttle is clamped to 1.1", in(0, 1, 1.5f, 1.5f), 1.8f * base * 1.1f * 1.1f},
      {"neutral drives nothing", in(10, 0, 0.8f, 0.8f), 0.0f},
      {"a throttle level below 0.5 drives nothing", in(10, 1, 0.49f, 0.49f), 0.0f},
      {"a negative throttle level counts by its size", in(0, 1, -0.8f, 0.0f), 0.0f},
      {"above the top speed nothing", in(250.1f, 2, 0.8f, 0.8f), 0.0f},
      {"at exactly the top speed the curve still applies", in(250, 8, 0.8f, 0.8f),
       rec.gears[7].Evaluate(125) * base * 0.8f},
      {"a gear beyond the tables drives nothing", in(10, 13, 0.8f, 0.8f), 0.0f},
      {"a negative gear drives nothing", in(10, -1, 0.8f, 0.8f), 0.0f},
  };
  // The tolerance is absolute: 0.01 on torques in the thousands leaves room for float rounding
  // only.
  for (const TorqueCase& c : cases) EXPECT_NEAR(WheelTorque(rec, c.in).torque, c.expected, 1e-2f) << c.what;
}

TEST(WheelTorque, SpinCutsApplyOnlyWhenAsked) {
  // The cap is 1.5 × 6 × 50 = 450, compared with rpm × radius. The two gear 6 rows sit on either
  // side of it: 1126 × 0.4 = 450.4 is cut, 1124 × 0.4 = 449.6 is not.
  TorqueAdjustmentClassFree rec;  // speedOfGear 1.5, six gears: rim cap 450
  const float radius = 0.4f;
  struct Case {
    const char* what;
    int gear;
    float kmh, rpm;
    bool cut;  // with the cuts on
  } cases[] = {
      {"a wheel turning with the road", 1, 20, 200, false},
      {"rim speed beyond speedOfGear × gears × 50", 6, 100, 1126, true},  // 1126 × 0.4 > 450
      {"rim speed just under the cap", 6, 100, 1124, false},
      {"spinning at a standstill", 1, 0.4f, 63, true},  // 63 > 25 / 0.4 = 62.5
      {"turning slowly at a standstill", 1, 0.4f, 62, false},
      {"spinning backwards counts by its size", 1, 0.4f, -80, true},
      {"a fast wheel above 0.5 km/h is not a standstill spin", 1, 0.6f, 80, false},
  };
  for (const Case& c : cases) {
    // Each row runs twice on the same input, with only the flag changed. The second run must give
    // torque, which proves that a zero in the first came from the cuts and not from the gear,
    // speed or throttle.
    WheelTorqueInput in{.kmh = c.kmh,
                        .currentGear = c.gear,
                        .verticalInput = 0.8f,
                        .engineInput = 0.8f,
                        .vehicleScale = 1,
                        .wheelRpm = c.rpm,
                        .wheelRadiusM = radius,
                        .wheelSpinCuts = true};
    WheelTorqueResult with = WheelTorque(rec, in);
    // Compares with exactly zero because a cut removes the torque entirely rather than reducing
    // it.
    EXPECT_EQ(with.torque == 0.0f, c.cut) << c.what;
    // The unsigned wheel speed is reported whether or not the torque was cut, so −80 rpm reads 80.
    EXPECT_FLOAT_EQ(with.rpmTempTorque, std::fabs(c.rpm)) << c.what;
    in.wheelSpinCuts = false;
    EXPECT_GT(WheelTorque(rec, in).torque, 0.0f) << c.what << " (cuts off)";
  }
}

TEST(WheelTorque, DiagnosticsFollowTheSteps) {
  const TorqueAdjustmentClassFree2 rec = PlayerRecord();
  // Neutral stops before the curve is read, yet the wheel speed is still reported: −30 rpm gives
  // 30. Whatever records it therefore has to run ahead of the gear check.
  WheelTorqueResult neutral = WheelTorque(
      rec,
      {.kmh = 5, .currentGear = 0, .verticalInput = 0.8f, .engineInput = 0.8f, .wheelRpm = -30, .wheelRadiusM = 0.4f});
  EXPECT_FALSE(neutral.reachedCurve);
  EXPECT_FLOAT_EQ(neutral.torqueM, 0.0f);
  EXPECT_FLOAT_EQ(neutral.rpmTempTorque, 30.0f);
  WheelTorqueResult first = WheelTorque(rec, {.kmh = 0,
                                              .currentGear = 1,
                                              .verticalInput = 0.8f,
                                              .engineInput = 0.8f,
                                              .vehicleScale = 1,
                                              .wheelRadiusM = 0.4f});
  EXPECT_TRUE(first.reachedCurve);
  // This intermediate value is 2160 N·m, taken before the gear factor. Multiplying by the 1.1
  // checked below gives the 2376 of the first row in PlayerTable.
  EXPECT_NEAR(first.torqueM, 1.8f * 1500 * 0.8f, 1e-3f);
  EXPECT_FLOAT_EQ(first.adjustTorque, 1.1f);
}

// Without boost the rows fit 1 + 0.014 × upgrade, so 10 gives 1.14 and 20 gives 1.28. Boost
// replaces that value instead of adding to it: a car at upgrade 20 goes from 1.28 to 1.2.
TEST(PlayerGearing, ScaleFromUpgradeAndBoost) {
  struct Case {
    int upgrade;
    bool boost;
    float scale;
  } cases[] = {{0, false, 1.0f}, {20, false, 1.28f}, {10, false, 1.14f}, {0, true, 1.2f}, {20, true, 1.2f}};
  for (const Case& c : cases)
    EXPECT_NEAR(PlayerGearScale(c.upgrade, c.boost), c.scale, 1e-6f) << c.upgrade << " boost " << c.boost;
}

TEST(PlayerGearing, TablesAndCurvesStretchTogether) {
  const TorqueAdjustmentClassFree2 one = PlayerRecord(1.0f);
  const TorqueAdjustmentClassFree2 up = PlayerRecord(1.28f);
  // Speeds in the tables and times on the curves must grow by the same factor, or a gear's band
  // would drift away from its torque peak. Gear 5's upper limit, for example, goes from 77 to
  // 98.56.
  for (int g = 0; g < kRecordGears; ++g) {
    EXPECT_NEAR(up.minVelocityGears[g], one.minVelocityGears[g] * 1.28f, 1e-4f);
    EXPECT_NEAR(up.idealVelocityGears[g], one.idealVelocityGears[g] * 1.28f, 1e-4f);
    EXPECT_NEAR(up.maxVelocityGears[g], one.maxVelocityGears[g] * 1.28f, 1e-4f);
    // The gear ratio is a position within this band, so a band of zero width would leave it
    // undefined.
    EXPECT_LT(one.minVelocityGears[g], one.maxVelocityGears[g]) << "every band has width";
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(up.gears[g].keys()[k].time, one.gears[g].keys()[k].time * 1.28f, 1e-4f);
      // Key values stay put: a longer gear reaches its peak at a higher speed but pulls no harder
      // there.
      EXPECT_FLOAT_EQ(up.gears[g].keys()[k].value, one.gears[g].keys()[k].value);
    }
  }
  EXPECT_FLOAT_EQ(one.gears[7].Evaluate(90), 1.3f) << "gear 8 peaks above 1";
  EXPECT_FLOAT_EQ(one.maxVelocityGears[4], 77.0f);
}

TEST(PlayerGearing, RatiosAtThirtyKmh) {
  const TorqueAdjustmentClassFree2 rec = PlayerRecord();
  EXPECT_FLOAT_EQ(GearMinKmh(rec, 1), 0.0f);
  EXPECT_FLOAT_EQ(GearMaxKmh(rec, 1), 60.0f);
  EXPECT_FLOAT_EQ(GearMinKmh(rec, 2), 30.0f);
  EXPECT_FLOAT_EQ(GearMaxKmh(rec, 2), 90.0f);
  // Gear 1 spans 0 to 60 km/h, so 30 km/h is (30 − 0) / 60 = 0.5. Gear 2 spans 30 to 90, so the
  // same speed is its lower edge and reads 0.
  EXPECT_FLOAT_EQ(RawGearRatio(rec, 1, 30), 0.5f);
  EXPECT_FLOAT_EQ(RawGearRatio(rec, 2, 30), 0.0f);
  EXPECT_FLOAT_EQ(RawGearRatio(rec, 1, 60), 1.0f);
  EXPECT_LT(RawGearRatio(rec, 3, 30), 0.0f) << "below a gear's band the raw ratio goes negative";
}

// Drag grows in proportion to speed up to 0.075 at the top speed, so 125 of 250 km/h gives 0.0375.
// At 1 km/h the proportion would be 0.0003, which the floor lifts to 0.001; beyond the top speed
// it stays at 0.075.
TEST(AirDragTest, FromStandstillToTopSpeed) {
  struct Case {
    float kmh;
    float drag;
  } cases[] = {{0, 0.001f}, {1, 0.001f}, {125, 0.0375f}, {250, 0.075f}, {400, 0.075f}};
  for (const Case& c : cases) EXPECT_NEAR(AirDrag(c.kmh, 250), c.drag, 1e-6f) << c.kmh;
}

// The rows fit 1 + 0.0024 × level, plus 0.05 on a boss level, held between 1 and 1.32. Level 10
// gives 1.024, or 1.074 as a boss; level 134 would give 1.3216 and is capped. Densities 7 and 1000
// keep levels 200 and 134 from being boss levels, so those rows test the cap on the level term
// alone.
TEST(Opponents, PowerCoefficientTable) {
  struct Case {
    const char* what;
    int level;
    bool main;
    int density;
    bool event;
    float c;
  } cases[] = {
      {"level 2, ordinary", 2, true, 5, false, 1.0048f},
      {"level 10, boss every 5th", 10, true, 5, false, 1.074f},
      {"level 200 is capped", 200, true, 7, false, 1.32f},
      {"level 134 reaches the cap", 134, true, 1000, false, 1.32f},
      {"boss level 115 is capped", 115, true, 5, false, 1.32f},
      {"the event race is always 1", 40, false, 5, true, 1.0f},
      {"a boss density below 1 means no boss level", 10, true, 0, false, 1.024f},
      {"a negative level still gives at least 1", -50, true, 5, false, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(OpponentPowerCoefficient(c.level, c.main, c.density, c.event), c.c, 1e-5f) << c.what;
}

TEST(Opponents, GearTablesAreThePlainCurvesStretched) {
  TorqueAdjustmentClassFree rec;
  OpponentGearTables(1.0f).ApplyTo(rec);
  const TorqueAdjustmentClassFree fresh;
  for (int g = 0; g < kRecordGears; ++g) {
    EXPECT_EQ(rec.minVelocityGears[g], fresh.minVelocityGears[g]);
    EXPECT_EQ(rec.maxVelocityGears[g], fresh.maxVelocityGears[g]);
    // Sampling compares the shape between and beyond the keys, not just the keys themselves.
    for (float t = 0; t < 200; t += 7.5f) EXPECT_FLOAT_EQ(rec.gears[g].Evaluate(t), fresh.gears[g].Evaluate(t));
  }
  OpponentGearTables(1.2f).ApplyTo(rec);
  // Gear 1's peak moves from 10 to 10 × 1.2 = 12.
  EXPECT_FLOAT_EQ(rec.gears[0].keys()[1].time, 12.0f);
  EXPECT_FLOAT_EQ(rec.gears[4].keys()[0].time, 36.0f);  // (15 × 2 × c, 0)
  EXPECT_FLOAT_EQ(rec.idealVelocityGears[1], 36.0f);
}

// Both speeds start from the gear's ideal velocity: 7 above it to shift up, 15 below it to shift
// down, then times speedOfGear. The opponent's coefficient stretches the ideal velocity but not
// the two margins, so at 1.2 gear 2 shifts up at (36 + 7) × 1.5 = 64.5 km/h.
TEST(Opponents, ShiftSpeeds) {
  struct Case {
    const char* what;
    float coefficient, speedOfGear;
    int gear;
    float up, down;  // km/h
  } cases[] = {
      {"gear 2 at speedOfGear 1.5", 1.0f, 1.5f, 2, (30 + 7) * 1.5f, (30 - 15) * 1.5f},
      {"gear 3 at speedOfGear 1.5", 1.0f, 1.5f, 3, (45 + 7) * 1.5f, (45 - 15) * 1.5f},
      {"a stronger opponent shifts later", 1.2f, 1.5f, 2, (36 + 7) * 1.5f, (36 - 15) * 1.5f},
      {"a raised gear ratio moves both", 1.0f, 2.0f, 2, (30 + 7) * 2.0f, (30 - 15) * 2.0f},
  };
  for (const Case& c : cases) {
    TorqueAdjustmentClassFree rec;
    OpponentGearTables(c.coefficient).ApplyTo(rec);
    rec.speedOfGear = c.speedOfGear;
    EXPECT_NEAR(OpponentUpShiftKmh(rec, c.gear), c.up, 1e-4f) << c.what;
    EXPECT_NEAR(OpponentDownShiftKmh(rec, c.gear), c.down, 1e-4f) << c.what;
  }
  TorqueAdjustmentClassFree rec;
  EXPECT_FLOAT_EQ(OpponentUpShiftKmh(rec, 2), 55.5f);
  // Gear 3 lets go at 45 km/h, well under the 55.5 that engaged it, so a car holding its speed
  // after an up-shift does not drop straight back.
  EXPECT_FLOAT_EQ(OpponentDownShiftKmh(rec, 3), 45.0f);
}

// One turn at most is added or removed: −800 becomes −440, not −80. That row's limits are wide so
// that the clamp cannot hide the single wrap.
TEST(ClampAngleTest, WrapsOnceThenClamps) {
  struct Case {
    float angle, min, max, out;
  } cases[] = {{-370, -20, 20, -10}, {370, -20, 20, 10}, {-800, -1000, 1000, -440}, {45, -20, 20, 20}, {5, -20, 20, 5}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(ClampAngle(c.angle, c.min, c.max), c.out) << c.angle;
}

}  // namespace
}  // namespace rl::game
