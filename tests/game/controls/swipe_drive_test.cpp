// Swipe drive: each diagonal swipe on the panel steps one gear along the zig-zag; swipes that lead
// off the zig-zag change nothing, and no swipe reports a gear change.
#include "game/controls/input_panel.h"
#include "lever_fixture.h"

namespace rl::testing {
namespace {

using game::SwipedGear;

struct SectorCase {
  const char* name;
  float angle;
  int gear;
  int top;
  int expected;
};
void PrintTo(const SectorCase& c, std::ostream* os) {
  *os << c.name;
}

class SwipeSectors : public ::testing::TestWithParam<SectorCase> {};

TEST_P(SwipeSectors, LeadToTheNeighbouringGearOfTheZigZag) {
  const SectorCase& c = GetParam();
  EXPECT_EQ(SwipedGear(c.angle, c.gear, c.top), c.expected) << "angle " << c.angle << " from gear " << c.gear;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SwipeSectors,
    ::testing::Values(
        // Down-left: −157.5 up to (not including) −112.5, from an odd gear of at least 3.
        SectorCase{"DownLeftOnItsIncludedEdge", -157.5f, 3, 5, 2}, SectorCase{"DownLeftFromFifth", -135.0f, 5, 5, 4},
        SectorCase{"DownLeftOnItsExcludedEdge", -112.5f, 3, 5, 3},
        SectorCase{"JustBeyondDownLeftsIncludedEdge", -157.6f, 3, 5, 3},
        SectorCase{"DownLeftFromFirst", -135.0f, 1, 5, 1}, SectorCase{"DownLeftFromAnEvenGear", -135.0f, 4, 5, 4},
        // Down-right: −67.5 up to (not including) −22.5, from an odd gear below the top.
        SectorCase{"DownRightOnItsIncludedEdge", -67.5f, 1, 5, 2}, SectorCase{"DownRightFromThird", -45.0f, 3, 5, 4},
        SectorCase{"DownRightOnItsExcludedEdge", -22.5f, 1, 5, 1}, SectorCase{"DownRightInTopGear", -45.0f, 5, 5, 5},
        SectorCase{"DownRightFromAnEvenGear", -45.0f, 2, 5, 2},
        // Up-right: above 22.5 up to 67.5, from an even gear below the top.
        SectorCase{"UpRightOnItsExcludedEdge", 22.5f, 2, 5, 2},
        SectorCase{"UpRightJustInsideItsExcludedEdge", 22.6f, 2, 5, 3},
        SectorCase{"UpRightOnItsIncludedEdge", 67.5f, 4, 5, 5}, SectorCase{"UpRightInTopGearOfSix", 45.0f, 6, 6, 6},
        SectorCase{"UpRightFromAnOddGear", 45.0f, 1, 5, 1},
        // Up-left: above 112.5 up to 157.5, from an even gear.
        SectorCase{"UpLeftOnItsExcludedEdge", 112.5f, 2, 5, 2}, SectorCase{"UpLeftOnItsIncludedEdge", 157.5f, 2, 5, 1},
        SectorCase{"UpLeftFromEighth", 135.0f, 8, 8, 7}, SectorCase{"UpLeftFromAnOddGear", 135.0f, 3, 5, 3},
        // Straight swipes lie outside every sector.
        SectorCase{"StraightRight", 0.0f, 1, 5, 1}, SectorCase{"StraightUp", 90.0f, 2, 5, 2},
        SectorCase{"StraightDown", -90.0f, 1, 5, 1}, SectorCase{"StraightLeft", 180.0f, 2, 5, 2},
        SectorCase{"StraightLeftAsMinus180", -180.0f, 3, 5, 3}),
    [](const auto& info) { return std::string(info.param.name); });

class SwipeDriveTest : public LeverTest {
 public:
  /// Puts car and knob in `gear` as a stall reset or a continue would.
  void StartIn(int gear) {
    car_->gear = gear;
    knob().MoveThere(&slot(gear));
    Frames(10);
    race_.reports.clear();
  }
  /// A thumb pressed in the middle of the panel slides by (dx, dy) screen pixels and lifts.
  void Swipe(Vector2 by) {
    Pointer(RectTransform::Of(areas_.inputPanelM->transform())->screenRect().center(), true);
    Slide(by);
    Release();
    Frames(10);
  }
};

struct SwipeCase {
  const char* name;
  const char* area;
  int transmissionUpgrade;
  int fromGear;
  std::vector<Vector2> swipes;  // screen pixels, y up
  int gear;
};

void PrintTo(const SwipeCase& c, std::ostream* os) {
  *os << c.name;
}

class Swipes : public SwipeDriveTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, StepAlongTheZigZagWithoutReports) {
  const SwipeCase& c = GetParam();
  Activate(c.area, game::kSwipeDrive, c.transmissionUpgrade);
  StartIn(c.fromGear);
  for (Vector2 by : c.swipes) Swipe(by);
  EXPECT_EQ(car_->gear, c.gear);
  EXPECT_EQ(slotIndex(), c.gear);
  EXPECT_TRUE(seatedOn(c.gear));
  EXPECT_EQ(label(), std::to_string(c.gear));
  EXPECT_TRUE(race_.reports.empty());
}

// About 50 pixels make the 0.3 units a swipe needs, 12 units in front of the camera.
INSTANTIATE_TEST_SUITE_P(
    ZigZags, Swipes,
    ::testing::Values(
        // Long enough for two steps: the second would need an up-right swipe.
        SwipeCase{"DownRightTwiceAsLongFromFirst", "gearAreaM", 0, 1, {{200, -200}}, 2},
        SwipeCase{"UpThroughTheGearbox", "gearAreaM", 0, 1, {{80, -80}, {80, 80}, {80, -80}, {80, 80}}, 5},
        SwipeCase{"BackDownTheGearbox", "gearAreaM", 0, 5, {{-80, -80}, {-80, 80}, {-80, -80}}, 2},
        SwipeCase{"UpRightInTopGearOfSix", "gearArea6M", 1, 6, {{80, 80}}, 6},
        SwipeCase{"DownRightInTopGearOfFive", "gearAreaM", 0, 5, {{80, -80}}, 5},
        SwipeCase{"DownLeftFromFirst", "gearAreaM", 0, 1, {{-80, -80}}, 1},
        SwipeCase{"StraightRight", "gearAreaM", 0, 2, {{150, 0}}, 2},
        SwipeCase{"TooShort", "gearAreaM", 0, 1, {{25, -25}}, 1},
        SwipeCase{"SeventhToEighth", "gearArea8M", 3, 7, {{80, -80}}, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwipeDriveTest, ThePanelCoversTheKnobInSwipeDrive) {
  Activate("gearAreaM", game::kSwipeDrive);
  race_.level = 1;
  race_.tutorial = 0;
  race_.state = RaceState::BeforeStart;
  Press("Knob");
  EXPECT_FALSE(ShiftKnob::isOnClick);
  EXPECT_EQ(race_.state, RaceState::BeforeStart);
}

}  // namespace
}  // namespace rl::testing
