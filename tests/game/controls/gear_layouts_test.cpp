// The eight gear areas as the lever's rules need them, and as a thumb can use them at the bottom of
// a portrait phone screen.
#include "game/controls/main_area.h"
#include "lever_fixture.h"

#include <gmock/gmock.h>

#include <deque>
#include <set>

namespace rl::testing {
namespace {

// Activates a gear area and checks the scene that was built: the knob's slot list, the links
// between slots, their positions and their rectangles on screen. A row of the case table gives the
// area's name, gear count, layout family and upgrade, and the shared SetUp shows that area before
// the test body runs. Checks common to both families hang on the base suite, while the two derived
// suites add what holds for an H gate or for a zigzag. No gesture is made here.
struct AreaCase {
  const char* name;
  int gears;
  bool zigZag;
  int transmissionUpgrade;
};

void PrintTo(const AreaCase& c, std::ostream* os) {
  *os << c.name;
}

class GearAreas : public LeverTest, public ::testing::WithParamInterface<AreaCase> {
 public:
  void SetUp() override {
    LeverTest::SetUp();
    const AreaCase& c = GetParam();
    Activate(c.name, c.zigZag ? game::kManualTapDrive : game::kDragDrive, c.transmissionUpgrade);
  }
  // Taken from the hierarchy rather than from smallCircleList, so waypoints are included along
  // with the gears.
  std::vector<SmallCircle*> slots() { return area_->GetComponentsInChildren<SmallCircle>(); }
};

TEST_P(GearAreas, ListTheSlotsInGearOrder) {
  const AreaCase& c = GetParam();
  const int first = c.zigZag ? 1 : 0;
  // A plain area with 5 gears lists 5 + 1 - 0 = 6 slots, neutral included; its "M" counterpart
  // lists 5 + 1 - 1 = 5. The assertion stops the test on a wrong size, before ListSlot(0) is used
  // below.
  ASSERT_EQ(knob().smallCircleList.size(), static_cast<size_t>(c.gears + 1 - first));
  for (int entry = 0; entry < static_cast<int>(knob().smallCircleList.size()); ++entry)
    EXPECT_EQ(knob().ListSlot(entry)->index, entry + first) << "entry " << entry;
  // Plain areas rest on neutral, on the lane; "M" areas rest on first gear.
  EXPECT_EQ(knob().startingSmallCircle.get(), knob().ListSlot(0));
  if (!c.zigZag) {
    EXPECT_EQ(rect("Slot0").anchoredPosition.y, 0.0f);
  }
  EXPECT_TRUE(seatedOn(first));
  EXPECT_EQ(label(), c.zigZag ? "1" : "N");
}

TEST_P(GearAreas, KeepKnobSlotsAndFingerInOneParent) {
  // seatedOn compares the anchored positions of knob and slot directly, which needs both to be
  // measured in the same parent.
  Transform* parent = knob().transform().parent();
  EXPECT_EQ(parent, &area_->transform());
  EXPECT_EQ(knob().tutorialParmak->transform().parent(), parent);
  std::set<std::string> names;
  for (SmallCircle* s : slots()) {
    EXPECT_EQ(s->transform().parent(), parent);
    // The fixture looks slots up as "Slot" plus the index, so a repeated or mismatched name would
    // make slot() and rect() ambiguous.
    EXPECT_TRUE(names.insert(s->name()).second) << s->name() << " twice";
    EXPECT_EQ(s->name(), "Slot" + std::to_string(s->index));
  }
}

TEST_P(GearAreas, PutWaypointsOnTheLaneAboveTheReleaseBound) {
  const AreaCase& c = GetParam();
  for (SmallCircle* s : slots()) {
    // Indices 1 to 8 count as gears, so a waypoint numbered 7 in a five-gear area fails here as a
    // gear too many.
    if (s->index >= 1 && s->index <= 8) {
      EXPECT_LE(s->index, c.gears);
      continue;
    }
    EXPECT_EQ(RectTransform::Of(s->transform())->anchoredPosition.y, 0.0f) << s->name();
    if (s->index != 0) {
      // With upgrade 3 the bound is 9, so a waypoint needs index 10 or more; with upgrade 0 it is
      // 6.
      EXPECT_GT(s->index, c.transmissionUpgrade + 6) << s->name();
    }
  }
}

class PlainAreas : public GearAreas {};
class ZigZagAreas : public GearAreas {};

TEST_P(PlainAreas, LinkBothWaysAndReachEveryGearFromNeutral) {
  const AreaCase& c = GetParam();
  for (SmallCircle* s : slots())
    for (const Ref<SmallCircle>& way : s->gidilebilecekYollar)
      EXPECT_TRUE(way->Leads(*s)) << s->name() << " - " << way->name();
  std::set<int> reached;
  std::deque<SmallCircle*> open{&slot(0)};
  while (!open.empty()) {
    SmallCircle* at = open.front();
    open.pop_front();
    // Links run both ways, so a slot can be queued again from its neighbours. Skipping indices
    // already reached is what ends the search.
    if (!reached.insert(at->index).second) continue;
    for (const Ref<SmallCircle>& way : at->gidilebilecekYollar) open.push_back(way.get());
  }
  for (int g = 1; g <= c.gears; ++g) EXPECT_TRUE(reached.count(g)) << "gear " << g;
  // An H gate: odd gears above the lane, each even gear straight below its odd partner.
  for (int g = 1; g <= c.gears; ++g) {
    const Vector2 p = rect("Slot" + std::to_string(g)).anchoredPosition;
    // Comparing the two conditions tests both directions: odd gears must lie above the lane and
    // even ones must not.
    EXPECT_EQ(p.y > 0.0f, g % 2 == 1) << "gear " << g;
    if (g % 2 == 0) {
      EXPECT_EQ(p.x, rect("Slot" + std::to_string(g - 1)).anchoredPosition.x) << "gear " << g;
    }
  }
}

TEST_P(ZigZagAreas, ClimbToTheRightUnderTheSwipePanel) {
  const AreaCase& c = GetParam();
  for (int g = 1; g <= c.gears; ++g) {
    const Vector2 p = rect("Slot" + std::to_string(g)).anchoredPosition;
    EXPECT_EQ(p.y > 0.0f, g % 2 == 1) << "gear " << g;
    if (g > 1) {
      EXPECT_GT(p.x, rect("Slot" + std::to_string(g - 1)).anchoredPosition.x) << "gear " << g;
    }
  }
  // The swipe panel takes every touch of the lever.
  const Rect panel = RectTransform::Of(areas_.inputPanelM->transform())->screenRect();
  for (SmallCircle* s : slots()) {
    const Rect r = RectTransform::Of(s->transform())->screenRect();
    EXPECT_TRUE(panel.Contains(r.min()) && panel.Contains(r.max())) << s->name();
  }
}

TEST_P(GearAreas, FitUnderTheThumbWithoutOverlappingTargets) {
  std::vector<Rect> targets;
  for (SmallCircle* s : slots()) {
    const Rect r = RectTransform::Of(s->transform())->screenRect();
    // On screen, in the lower third of the portrait screen, and no smaller than a fingertip
    // (about 7 mm at 440 dpi).
    EXPECT_GE(r.x, 0.0f) << s->name();
    EXPECT_LE(r.xMax(), static_cast<float>(Screen::width)) << s->name();
    EXPECT_GE(r.y, 0.0f) << s->name();
    EXPECT_LE(r.yMax(), Screen::height / 3.0f) << s->name();
    // Scales with the screen's density: at 440 dpi the shorter side must be at least 0.28 * 440 =
    // 123.2 pixels.
    EXPECT_GE(std::min(r.width, r.height), 0.28f * Screen::dpi) << s->name();
    // Targets collide when they overlap on both axes; touching edges pass. Adding the slot after
    // the loop keeps it from being compared with itself.
    for (const Rect& other : targets)
      EXPECT_FALSE(r.x < other.xMax() && other.x < r.xMax() && r.y < other.yMax() && other.y < r.yMax()) << s->name();
    targets.push_back(r);
  }
}

TEST_P(GearAreas, RegisterTheirKnobOnlyOnceShown) {
  EXPECT_EQ(game::MainArea::instance->topuz.get(), &knob().gameObject());
  for (GameObject* other : areas_.all())
    if (other != area_) {
      EXPECT_FALSE(other->activeSelf());
    }
}

// The upgrade is the gear count minus 5 in both tables; the waypoint bound above relies on that
// pairing.
const AreaCase kPlain[] = {
    {"gearArea", 5, false, 0}, {"gearArea6", 6, false, 1}, {"gearArea7", 7, false, 2}, {"gearArea8", 8, false, 3}};
const AreaCase kZigZag[] = {
    {"gearAreaM", 5, true, 0}, {"gearArea6M", 6, true, 1}, {"gearArea7M", 7, true, 2}, {"gearArea8M", 8, true, 3}};
std::string AreaName(const ::testing::TestParamInfo<AreaCase>& info) {
  return info.param.name;
}

// A derived suite does not inherit these instantiations, so the tables are given again to
// PlainAreas and ZigZagAreas.
INSTANTIATE_TEST_SUITE_P(Plain, GearAreas, ::testing::ValuesIn(kPlain), AreaName);
INSTANTIATE_TEST_SUITE_P(ZigZag, GearAreas, ::testing::ValuesIn(kZigZag), AreaName);
INSTANTIATE_TEST_SUITE_P(Race, PlainAreas, ::testing::ValuesIn(kPlain), AreaName);
INSTANTIATE_TEST_SUITE_P(Race, ZigZagAreas, ::testing::ValuesIn(kZigZag), AreaName);

// Runs on the bare fixture because GearAreas would already have shown an area. It also marks a
// precondition of the fixture: knob() dereferences this instance, so Activate has to come first.
TEST_F(LeverTest, AreasStayInactiveUntilTheRaceScreenShowsOne) {
  Frames(2);
  EXPECT_EQ(ShiftKnob::instance, nullptr);
  EXPECT_FALSE(areas_.inputPanelM->activeSelf());
}

}  // namespace
}  // namespace rl::testing
