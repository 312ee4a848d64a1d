// The race view's figures: the place and the gap to the leader, the gap texts, when a rival gets
// an edge marker and how the markers stack, and how fast the race feels.
#include "game/race_view/race_standing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace rl::game {
namespace {

// A row holds the player's distance, the rivals and the expected figures. "of" counts the player
// too, so no rivals gives 1 of 1. The gap is positive when the leader is ahead and negative when
// the player leads.
struct StandingCase {
  const char* what;
  float playerZ;
  std::vector<RivalPosition> rivals;
  int place, of;
  float gapToLeaderM;
};

// Finished rivals count for the place but not for the gap. At 400 with one finished at 390 and
// another racing at 380, the player is second, and the gap is 0 and not -20, since nobody still
// racing is ahead.
TEST(RaceStanding, PlaceAndGapToTheLeader) {
  const StandingCase cases[] = {
      {"racing alone the player leads by nothing", 50.0f, {}, 1, 1, 0.0f},
      {"in front: minus the lead over the next car", 50.0f, {{45.0f}, {30.0f}}, 1, 3, -5.0f},
      {"level counts as in front", 50.0f, {{50.0f}}, 1, 2, 0.0f},
      {"behind two: the gap to the one furthest ahead", 50.0f, {{62.0f}, {55.0f}, {10.0f}}, 3, 4, 12.0f},
      {"a finished rival is ahead wherever it rolled", 400.0f, {{390.0f, true}, {380.0f}}, 2, 3, 0.0f},
      {"the leader's gap skips a finished car", 300.0f, {{420.0f, true}, {310.0f}}, 3, 3, 10.0f},
      {"every rival finished: last, with no distance", 300.0f, {{420.0f, true}, {410.0f, true}}, 3, 3, 0.0f},
  };
  for (const StandingCase& c : cases) {
    const Standing s = StandingOf(c.playerZ, c.rivals);
    EXPECT_EQ(s.place, c.place) << c.what;
    EXPECT_EQ(s.of, c.of) << c.what;
    EXPECT_FLOAT_EQ(s.gapToLeaderM, c.gapToLeaderM) << c.what;
  }
}

// Rounding comes before the sign: 0.49 and -0.49 both become a plain "0 m", while 0.5 becomes "+1
// m". Values that are not finite also read as 0, and the rest is capped at five digits.
TEST(RaceStanding, GapTextsAreWholeMetresFromThePlayersSide) {
  const std::pair<float, const char*> cases[] = {
      {5.0f, "+5 m"},       {-12.0f, "-12 m"},  {0.0f, "0 m"},
      {0.49f, "0 m"},       {-0.49f, "0 m"},    {0.5f, "+1 m"},
      {-99.6f, "-100 m"},   {NAN, "0 m"},       {INFINITY, "0 m"},
      {1e12f, "+99999 m"},  {-1e12f, "-99999 m"},
  };
  for (const auto& [aheadM, text] : cases) EXPECT_EQ(GapText(aheadM, "m"), text) << aheadM;
  EXPECT_EQ(GapText(-3.0f, "\u043C"), "-3 \u043C") << "the language's unit";
}

// The viewport runs from 0 to 1 across the picture, edges included, and a negative z means behind
// the camera. Heights outside the picture are passed on as they are, such as 1.3 or -0.2, but a
// car behind gets height 0.
TEST(RaceStanding, AMarkerOnlyForACarOutOfView) {
  struct Case {
    const char* what;
    Vector3 viewport;
    bool shown, left;
    float y;
  };
  const Case cases[] = {
      {"in the picture", {0.4f, 0.6f, 12.0f}, false, false, 0.0f},
      {"on the very edge", {0.0f, 1.0f, 12.0f}, false, false, 0.0f},
      {"off the left", {-0.3f, 0.45f, 12.0f}, true, true, 0.45f},
      {"off the right and above", {1.2f, 1.3f, 60.0f}, true, false, 1.3f},
      {"below the picture", {0.5f, -0.2f, 5.0f}, true, false, -0.2f},
      // Behind the camera the projection is mirrored: a car behind on the left reads x > 1.
      {"behind the camera on the left", {1.6f, 2.0f, -4.0f}, true, true, 0.0f},
      {"behind the camera on the right", {-0.7f, 2.0f, -4.0f}, true, false, 0.0f},
      {"a broken position", {NAN, 0.5f, 10.0f}, false, false, 0.0f},
  };
  for (const Case& c : cases) {
    const EdgeMarker m = EdgeMarkerFor(c.viewport);
    EXPECT_EQ(m.shown, c.shown) << c.what;
    // Side and height mean nothing for a hidden marker, so those columns of the table are not
    // compared.
    if (!c.shown) continue;
    EXPECT_EQ(m.left, c.left) << c.what;
    EXPECT_FLOAT_EQ(m.y, c.y) << c.what;
  }
}

// The input order is the stacking order, top first, and is kept even against the heights. For -450
// and 450 the second belongs 100 under the first, at -550; the floor holds it at -500, which
// pushes the first up to -400.
TEST(RaceStanding, MarkersStackInsideTheBandWithoutOverlapping) {
  struct Case {
    const char* what;
    std::vector<float> ys, want;
  };
  // Band from -500 to 500, 100 apart.
  const Case cases[] = {
      {"apart already: left where they are", {300.0f, 0.0f, -300.0f}, {300.0f, 0.0f, -300.0f}},
      {"above the band: held at its top", {900.0f}, {500.0f}},
      {"all at one height: spread downwards", {0.0f, 0.0f, 0.0f}, {0.0f, -100.0f, -200.0f}},
      {"all below the band: spread upwards from its floor", {-900.0f, -900.0f, -900.0f}, {-300.0f, -400.0f, -500.0f}},
      {"in road order though the screen has them the other way", {-450.0f, 450.0f}, {-400.0f, -500.0f}},
  };
  // Each case is copied because StackMarkers moves the heights in place and the table is const.
  for (Case c : cases) {
    StackMarkers(c.ys, -500.0f, 500.0f, 100.0f);
    ASSERT_EQ(c.ys.size(), c.want.size()) << c.what;
    for (size_t i = 0; i < c.ys.size(); ++i) EXPECT_FLOAT_EQ(c.ys[i], c.want[i]) << c.what << " marker " << i;
  }
  // Twelve markers need 11 * 100 = 1100, more than the band's 1000. Spacing wins over the floor:
  // the first stays at 500 and the last ends at -600, outside the band.
  std::vector<float> crowded(12, 0.0f);
  StackMarkers(crowded, -500.0f, 500.0f, 100.0f);
  EXPECT_FLOAT_EQ(crowded.front(), 500.0f) << "an overfull band keeps the spacing from its top";
  for (size_t i = 1; i < crowded.size(); ++i) EXPECT_FLOAT_EQ(crowded[i - 1] - crowded[i], 100.0f);
}

// The feel is exactly 0 up to 30 and exactly 1 from 210, hence the strict equality there. In
// between only the growth is checked, so the curve may change shape without breaking this test.
TEST(RaceStanding, SpeedFeelGrowsFromARollToFlatOut) {
  EXPECT_EQ(SpeedFeel(0.0f), 0.0f);
  EXPECT_EQ(SpeedFeel(30.0f), 0.0f);
  EXPECT_GT(SpeedFeel(120.0f), SpeedFeel(60.0f));
  EXPECT_EQ(SpeedFeel(210.0f), 1.0f);
  EXPECT_EQ(SpeedFeel(400.0f), 1.0f);
  EXPECT_EQ(SpeedFeel(NAN), 0.0f);
  EXPECT_EQ(SpeedFeel(-50.0f), 0.0f);
}

}  // namespace
}  // namespace rl::game
