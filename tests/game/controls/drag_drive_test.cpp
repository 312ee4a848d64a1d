// Drag drive: the held knob follows the thumb through the gate, one neighbouring slot at a time;
// let go in the neutral lane it springs back to neutral.
#include "lever_fixture.h"

#include <gmock/gmock.h>

namespace rl::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct Report {
  int previousGear;
  int newGear;
  friend bool operator==(const Report&, const Report&) = default;
};

void PrintTo(const Report& r, std::ostream* os) {
  *os << r.previousGear << "->" << r.newGear;
}

std::vector<Report> Reports(const TestRace& race) {
  std::vector<Report> out;
  for (const GearChangeReport& r : race.reports) out.push_back({r.previousGear, static_cast<int>(r.newGear)});
  return out;
}

class DragDriveTest : public LeverTest {
 protected:
  void SetUp() override {
    LeverTest::SetUp();
    Activate("gearArea", game::kDragDrive);
  }
};

struct DragCase {
  const char* name;
  const char* pressOn;
  std::vector<std::string> path;  // slots the held thumb slides onto, in order
  int gear;
  int slot;
  std::vector<Report> reports;
  int pops;
};

void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.name;
}

class DragPaths : public DragDriveTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragPaths, MoveTheKnobAlongTheGate) {
  const DragCase& c = GetParam();
  Press(c.pressOn);
  for (const std::string& slot : c.path) Enter(slot);

  EXPECT_EQ(car_->gear, c.gear);
  EXPECT_EQ(slotIndex(), c.slot);
  EXPECT_TRUE(seatedOn(c.slot));
  EXPECT_EQ(label(), c.gear ? std::to_string(c.gear) : "N");
  EXPECT_THAT(Reports(race_), ElementsAreArray(c.reports));
  EXPECT_EQ(race_.pops, c.pops);
}

INSTANTIATE_TEST_SUITE_P(
    FiveGears, DragPaths,
    ::testing::Values(
        // Each waypoint engages neutral with a pop; the report names the gear left before neutral.
        DragCase{"NeutralThroughTwoWaypointsIntoThird", "Knob", {"Slot10", "Slot11", "Slot3"}, 3, 3, {{0, 3}}, 3},
        DragCase{"SecondThroughTheLaneIntoThird",
                 "Knob",
                 {"Slot10", "Slot2", "Slot10", "Slot11", "Slot3"},
                 3,
                 3,
                 {{0, 2}, {2, 3}},
                 5},
        DragCase{"ThirdStraightDownToFourth",
                 "Knob",
                 {"Slot10", "Slot11", "Slot3", "Slot11", "Slot4"},
                 4,
                 4,
                 {{0, 3}, {3, 4}},
                 5},
        DragCase{"FifthAtTheFarEndOfTheLane", "Knob", {"Slot10", "Slot11", "Slot12", "Slot5"}, 5, 5, {{0, 5}}, 4},
        // Slots that are not neighbours of the knob's slot are passed by.
        DragCase{"ASlotTwoStepsAwayIsPassedBy", "Knob", {"Slot11", "Slot3"}, 0, 0, {}, 0},
        DragCase{"AGearSlotIsNotReachedFromNeutral", "Knob", {"Slot1"}, 0, 0, {}, 0},
        // A thumb that did not take the knob moves nothing.
        DragCase{"AThumbPressedBesideTheKnob", "Slot10", {"Slot10", "Slot1"}, 0, 0, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragDriveTest, AThumbCuttingTheCornerStillPassesThroughTheLane) {
  // Straight from neutral towards first and on to third, as a hurried thumb slides.
  Press("Knob");
  Slide(centre("Slot1") - centre("Slot0"));
  Frames(10);
  EXPECT_EQ(car_->gear, 1);
  Slide(centre("Slot11") - centre("Slot1"));
  Slide(centre("Slot3") - centre("Slot11"));
  Frames(10);
  EXPECT_EQ(car_->gear, 3);
}

TEST_F(DragDriveTest, HoldingTheKnobCutsTheDriveUntilAGearEngages) {
  Press("Knob");
  EXPECT_TRUE(ShiftKnob::isOnClick);
  EXPECT_TRUE(car_->changing);
  Enter("Slot10");
  EXPECT_FALSE(car_->running);
  Enter("Slot1");
  EXPECT_FALSE(car_->changing);
  EXPECT_TRUE(car_->running);
  EXPECT_EQ(race_.tutorial, 1);
}

TEST_F(DragDriveTest, EngagingInARunningRacePuffsAndCancelsThePendingStartCheck) {
  car_->startCheck = true;
  Press("Knob");
  Enter("Slot10");
  EXPECT_EQ(car_->startChecksCancelled, 0);
  Enter("Slot1");
  EXPECT_EQ(car_->puffs, 1);
  EXPECT_EQ(car_->startChecksCancelled, 1);

  race_.state = RaceState::BeforeStart;
  car_->startCheck = false;
  Enter("Slot10");
  Enter("Slot2");
  EXPECT_EQ(car_->puffs, 1);
  EXPECT_EQ(car_->startChecksCancelled, 1);
}

TEST_F(DragDriveTest, TheReportCarriesTheSpeedTruncated) {
  car_->kmh = 87.9f;
  Press("Knob");
  Enter("Slot10");
  Enter("Slot1");
  ASSERT_EQ(race_.reports.size(), 1u);
  EXPECT_EQ(race_.reports[0].currentSpeed, "87 KMh");
  EXPECT_EQ(race_.reports[0].newGear, 1.0);
}

// --- Letting go ---

struct ReleaseCase {
  const char* name;
  const char* area;
  int transmissionUpgrade;
  std::vector<std::string> path;
  bool returns;  // back to neutral in 0.15 s
  std::vector<Report> reportsOnRelease;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) {
  *os << c.name;
}

class Releases : public LeverTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(Releases, SendTheKnobHomeOnlyFromTheLane) {
  const ReleaseCase& c = GetParam();
  Activate(c.area, game::kDragDrive, c.transmissionUpgrade);
  Press("Knob");
  for (const std::string& slot : c.path) Enter(slot);
  const int gearBefore = car_->gear;
  const size_t reportsBefore = race_.reports.size();
  const bool wasHome = seatedOn(0);

  Release();
  EXPECT_FALSE(ShiftKnob::isOnClick);
  EXPECT_FALSE(car_->changing);
  EXPECT_EQ(car_->gear, gearBefore);  // letting go changes no gear
  if (c.returns) {
    EXPECT_EQ(slotIndex(), 0);
    EXPECT_EQ(label(), "N");
    EXPECT_FALSE(car_->running);
    if (!wasHome) {
      EXPECT_AT(SecondsUntil([&] { return seatedOn(0); }), 0.15);
    }
  } else {
    Frames(20);
    EXPECT_EQ(slotIndex(), gearBefore);
    EXPECT_TRUE(seatedOn(gearBefore));
  }
  const std::vector<Report> all = Reports(race_);
  const std::vector<Report> after(all.begin() + static_cast<long>(reportsBefore), all.end());
  EXPECT_THAT(after, ElementsAreArray(c.reportsOnRelease));
  if (!c.reportsOnRelease.empty()) {
    EXPECT_EQ(knob().lastGear, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Gates, Releases,
    ::testing::Values(
        ReleaseCase{"OnTheStartingSlot", "gearArea", 0, {}, true, {}},
        ReleaseCase{"OnALaneWaypoint", "gearArea", 0, {"Slot10", "Slot11"}, true, {}},
        // The gear engaged before the lane is reported as left.
        ReleaseCase{"InTheLaneAfterAGear", "gearArea", 0, {"Slot10", "Slot1", "Slot10"}, true, {{1, 0}}},
        ReleaseCase{"OnAGearSlot", "gearArea", 0, {"Slot10", "Slot1"}, false, {}},
        // Eight gears raise the bound to 9; the lane waypoints lie above it still.
        ReleaseCase{
            "OnTheLastWaypointOfEightGears", "gearArea8", 3, {"Slot10", "Slot11", "Slot12", "Slot13"}, true, {}},
        ReleaseCase{"OnEighthGear", "gearArea8", 3, {"Slot10", "Slot11", "Slot12", "Slot13", "Slot8"}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragDriveTest, AReleaseDuringTheEngineStallReportsNothing) {
  Press("Knob");
  Enter("Slot10");
  Enter("Slot1");
  Enter("Slot10");
  car_->stalling = true;
  Release();
  EXPECT_EQ(race_.reports.size(), 1u);
  EXPECT_EQ(knob().lastGear, 1);
}

// --- Level 1 has no start light: the lever starts the race ---

struct StartCase {
  const char* name;
  int driveMode;
  const char* area;
  int level;
  int tutorial;
  const char* press;
  bool starts;
};

void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class StartByTouch : public LeverTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartByTouch, OnlyOnLevelOneBeforeTheFirstGear) {
  const StartCase& c = GetParam();
  Activate(c.area, c.driveMode);
  race_.state = RaceState::BeforeStart;
  race_.level = c.level;
  race_.tutorial = c.tutorial;
  Press(c.press);
  EXPECT_EQ(race_.state, c.starts ? RaceState::Normal : RaceState::BeforeStart);
  // Pressing the knob alone engages nothing.
  if (std::string(c.press) == "Knob") {
    EXPECT_EQ(car_->gear, c.driveMode >= 2 ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, StartByTouch,
    ::testing::Values(StartCase{"DragDriveKnobOnLevelOne", game::kDragDrive, "gearArea", 1, 0, "Knob", true},
                      StartCase{"DragDriveKnobOnLevelTwo", game::kDragDrive, "gearArea", 2, 0, "Knob", false},
                      StartCase{"DragDriveAfterTheFirstGear", game::kDragDrive, "gearArea", 1, 1, "Knob", false},
                      StartCase{"EasyTapKnob", game::kEasyTapDrive, "gearArea", 1, 0, "Knob", true},
                      StartCase{"EasyTapSlot", game::kEasyTapDrive, "gearArea", 1, 0, "Slot3", true},
                      // The press is judged after its move: a gear engaged at once has already ended the
                      // tutorial (the race screen starts the "M" modes itself on level 1).
                      StartCase{"ManualTapSlotEngagesFirst", game::kManualTapDrive, "gearAreaM", 1, 0, "Slot2", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl::testing
