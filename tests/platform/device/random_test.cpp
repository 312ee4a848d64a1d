// Random: a seed replays its sequence, ranges keep their ends, colours and circle points stay inside.
#include "platform/device/random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace rl {
namespace {

// Takes n raw values from the one shared generator, so each call also moves the sequence on for
// whatever draws next.
std::vector<uint32_t> Draw(int n) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::NextBits());
  return out;
}

TEST(Random, TheSameSeedGivesTheSameSequenceAndASavedStateResumesIt) {
  Random::InitState(42);
  std::vector<uint32_t> first = Draw(50);
  Random::InitState(42);
  EXPECT_EQ(Draw(50), first);
  EXPECT_EQ(Random::seed(), 42u);
  Random::InitState(43);
  EXPECT_NE(Draw(50), first);

  Random::InitState(0);  // a zero seed still moves
  std::set<uint32_t> distinct;
  // Twenty draws may repeat a few values, so the check asks for more than 15 distinct ones, enough
  // to rule out a generator stuck at zero.
  for (uint32_t bits : Draw(20)) distinct.insert(bits);
  EXPECT_GT(distinct.size(), 15u);

  Random::InitState(7);
  // These ten draws are thrown away so that the state is saved in mid-sequence, where restoring it
  // differs from seeding again.
  Draw(10);
  Random::State saved = Random::state();
  std::vector<uint32_t> next = Draw(10);
  Random::SetState(saved);
  EXPECT_EQ(Draw(10), next);
}

TEST(Random, TheIntegerRangeExcludesItsTop) {
  Random::InitState(1);
  struct Case {
    int min, max;
  } const cases[] = {{0, 1}, {0, 2}, {-3, 3}, {5, 9}, {-10, -7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    std::set<int> seen;
    // The widest range here has six values, so 2000 draws are ample for each to turn up, and the
    // fixed seed makes the outcome the same on every run.
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min));  // every value comes up
  }
  // An empty or reversed range gives its minimum.
  EXPECT_EQ(Random::Range(4, 4), 4);
  // A reversed range returns its first argument, not the smaller one.
  EXPECT_EQ(Random::Range(4, 1), 4);
  // The widest range neither overflows nor reaches the top.
  for (int i = 0; i < 1000; ++i)
    EXPECT_LT(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max());
}

TEST(Random, TheFloatRangeIncludesBothEnds) {
  // The lowest and highest draws map exactly onto the ends.
  EXPECT_EQ(UnitFloatFromBits(0), 0.0f);
  EXPECT_EQ(UnitFloatFromBits(0xFFFFFFFFu), 1.0f);
  EXPECT_EQ(UnitFloatFromBits(0xFFu), 0.0f);  // the low bits do not count
  // The third row runs downwards, so a is not always the lower end. In the last row b - a
  // overflows a float to infinity, so the mapping cannot rely on that difference.
  struct Case {
    float a, b;
  } const cases[] = {{0.0f, 1.0f},
                     {-2.5f, 7.25f},
                     {3.0f, -1.0f},
                     {0.1f, 0.3f},
                     {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
    // The ends are compared exactly, because a rounded result could miss an end or step past it.
    EXPECT_EQ(MapToRange(c.a, c.b, 0.0f), c.a);
    EXPECT_EQ(MapToRange(c.a, c.b, 1.0f), c.b);
    float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    // The values next to 0 and 1 are where rounding is most likely to push a result outside the
    // range.
    for (float t : {1e-7f, 0.25f, 0.5f, 0.9999999f}) {
      float v = MapToRange(c.a, c.b, t);
      EXPECT_TRUE(v >= lo && v <= hi) << t << " -> " << v;
    }
  }
  Random::InitState(3);
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Range(-1.0f, 1.0f);
    ASSERT_TRUE(v >= -1.0f && v <= 1.0f) << v;
  }
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, HsvConvertsToTheKnownColours) {
  // Hue, saturation and value all run from 0 to 1. In the last row hue 1/6 is yellow, and half
  // saturation lifts the lowest channel to 1 * (1 - 0.5) = 0.5.
  struct Case {
    float h, s, v;
    Color expected;
  } const cases[] = {
      {0.0f, 1.0f, 1.0f, {1, 0, 0, 1}},
      {1.0f / 3.0f, 1.0f, 1.0f, {0, 1, 0, 1}},
      {2.0f / 3.0f, 1.0f, 1.0f, {0, 0, 1, 1}},
      {1.0f, 1.0f, 1.0f, {1, 0, 0, 1}},               // hue 1 wraps to red
      {0.5f, 0.0f, 0.75f, {0.75f, 0.75f, 0.75f, 1}},  // no saturation: grey
      {0.3f, 1.0f, 0.0f, {0, 0, 0, 1}},
      {1.0f / 6.0f, 0.5f, 1.0f, {1, 1, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + " " + std::to_string(c.s) + " " + std::to_string(c.v));
    Color got = HSVToRGB(c.h, c.s, c.v);
    // Hues such as 1/3 have no exact float form, so the channels get a small tolerance; alpha is
    // not computed from them and must be exactly 1.
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
    EXPECT_EQ(got.a, 1.0f);
  }
}

TEST(Random, AColourFromRangesHasItsHueSaturationAndValueInThem) {
  Random::InitState(11);
  // The lowest saturation and value stay well above 0, because a grey or black colour has no
  // definite hue to read back.
  const float hMin = 0.1f, hMax = 0.3f, sMin = 0.5f, sMax = 0.8f, vMin = 0.6f, vMax = 1.0f;
  for (int i = 0; i < 500; ++i) {
    Color c = Random::ColorHSV(hMin, hMax, sMin, sMax, vMin, vMax);
    float h, s, v;
    // The colour is turned back into hue, saturation and value to test each against its range; the
    // 1e-4 margins absorb the rounding of the two conversions.
    RGBToHSV(c, h, s, v);
    ASSERT_TRUE(h >= hMin - 1e-4f && h <= hMax + 1e-4f) << h;
    ASSERT_TRUE(s >= sMin - 1e-4f && s <= sMax + 1e-4f) << s;
    ASSERT_TRUE(v >= vMin - 1e-4f && v <= vMax + 1e-4f) << v;
    ASSERT_EQ(c.a, 1.0f);
  }
  // With equal ends each range has one possible value, here a full red. The last two arguments are
  // the alpha range.
  Color a = Random::ColorHSV(0, 0, 1, 1, 1, 1, 0.25f, 0.25f);
  EXPECT_EQ(a.a, 0.25f);
  EXPECT_EQ(a.r, 1.0f);
}

TEST(Random, PointsInTheUnitCircleStayInsideAndFillIt) {
  Random::InitState(5);
  int quadrants[4] = {};
  int outerRing = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    Vector2 p = Random::insideUnitCircle();
    float r2 = p.x * p.x + p.y * p.y;
    ASSERT_LE(r2, 1.0f);
    // The index adds 1 for x >= 0 and 2 for y >= 0, so the point (-0.3, 0.4) counts in quadrant 2.
    ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
    // Comparing the squared length with 0.25 tests for a radius above 0.5 without a square root.
    if (r2 > 0.25f) ++outerRing;
  }
  // Each quadrant should hold about 1000 of the 4000 points, give or take 200. The seed is fixed,
  // so the counts do not vary between runs.
  for (int q : quadrants) EXPECT_NEAR(q, n / 4, n / 20);
  // Uniform over the area: three quarters of the points lie beyond half the radius.
  EXPECT_NEAR(outerRing, n * 3 / 4, n / 20);
}

}  // namespace
}  // namespace rl
