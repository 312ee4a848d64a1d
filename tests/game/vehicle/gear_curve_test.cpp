// The gear curve: flat-tangent easing between keys, held outside them.
#include "game/vehicle/gear_curve.h"
#include "game/vehicle/vehicle_records.h"

#include <gtest/gtest.h>

namespace rl::game {
namespace {

// Checks the gear curve's evaluation, time scaling and easing against values worked out by hand.
// The tests share two constant curves and only read them; scaling yields a separate curve. Between
// two keys the value follows 3s² − 2s³, where s is the fraction of the way, and outside the keys
// the nearest end value holds.
struct CurveCase {
  const char* what;
  GearCurve curve;
  float time;
  float expected;
};

// Keys are {time, value}. Half-way from 10 to 30 the weight is 0.5, so 2 falls to 1.
const GearCurve kPlainGear1{{0, 1.5f}, {10, 2}, {30, 0}};
const GearCurve kPlainGear10{{105, 0}, {150, 1}, {165, 0}};

TEST(GearCurve, EvaluatesAsKeyed) {
  const CurveCase cases[] = {
      {"below the first key the first value holds", kPlainGear1, -5.0f, 1.5f},
      {"at the first key", kPlainGear1, 0.0f, 1.5f},
      {"exactly on a middle key", kPlainGear1, 10.0f, 2.0f},
      {"mid-point between keys is the mean of their values", kPlainGear1, 20.0f, 1.0f},
      // s = 0.25: 3s² − 2s³ = 0.15625, so 2 + (0 − 2) × 0.15625.
      {"a quarter of the way eases in slowly", kPlainGear1, 15.0f, 1.6875f},
      {"above the last key the last value holds", kPlainGear10, 400.0f, 0.0f},
      {"gear 10 half-way down from its peak", kPlainGear10, 157.5f, 0.5f},
      {"a curve without keys reads 0", GearCurve{}, 3.0f, 0.0f},
      {"a single key holds everywhere", GearCurve{{5, 0.7f}}, 100.0f, 0.7f},
      {"keys given out of order are sorted", GearCurve{{30, 0}, {0, 1.5f}, {10, 2}}, 20.0f, 1.0f},
  };
  for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(GearCurve, ScalingStretchesTimesOnly) {
  GearCurve scaled = kPlainGear1.ScaledInTime(2.0f);
  ASSERT_EQ(scaled.length(), 3);
  EXPECT_FLOAT_EQ(scaled.keys()[1].time, 20.0f);
  EXPECT_FLOAT_EQ(scaled.keys()[1].value, 2.0f);
  // Time 40 on the doubled curve matches time 20 on the original, which has to stay unchanged.
  EXPECT_NEAR(scaled.Evaluate(40.0f), kPlainGear1.Evaluate(20.0f), 1e-6f);
}

TEST(GearCurve, EasingIsMonotonicBetweenKeysWithNoOvershoot) {
  // Flat tangents: the curve never leaves the range of the two keys it sits between.
  float last = kPlainGear1.Evaluate(10.0f);
  // Walks the falling side from peak to last key; the small slack absorbs float rounding.
  for (float t = 10.1f; t <= 30.0f; t += 0.1f) {
    float v = kPlainGear1.Evaluate(t);
    EXPECT_LE(v, last + 1e-6f) << t;
    EXPECT_GE(v, 0.0f) << t;
    last = v;
  }
}

}  // namespace
}  // namespace rl::game
