// Tap drives: easy tap drive sends the knob to the tapped slot through the neutral lane in 0.06 s
// legs; manual tap drive steps the car gear by gear towards the tapped slot, 0.11 s apart.
#include "lever_fixture.h"

#include <gmock/gmock.h>

namespace rl::testing {
namespace {

class TapDriveTest : public LeverTest {
 protected:
  /// Puts the car in `gear` by the mode's own tap and lets the knob settle.
  void Reach(int gear) {
    if (gear != car_->gear) Tap("Slot" + std::to_string(gear));
    Frames(30);
    race_.reports.clear();
    race_.pops = 0;
    race_.clunks = 0;
  }
};

bool Gear(LeverTest& t, int g) {
  return t.car_->gear == g;
}

// --- Easy tap drive ---

struct EasyCase {
  const char* name;
  int fromGear;
  int tapSlot;
  std::vector<Milestone> milestones;
  int pops;
};

void PrintTo(const EasyCase& c, std::ostream* os) {
  *os << c.name;
}

class EasyTap : public TapDriveTest, public ::testing::WithParamInterface<EasyCase> {};

TEST_P(EasyTap, TravelsTheLaneInLegs) {
  const EasyCase& c = GetParam();
  Activate("gearArea", game::kEasyTapDrive);
  Reach(c.fromGear);
  Press("Slot" + std::to_string(c.tapSlot));
  // The drive goes at once; the gear comes only with the last leg.
  EXPECT_TRUE(car_->changing);
  EXPECT_EQ(car_->gear, 0);
  Release();
  ExpectTimeline(c.milestones, 1);
  EXPECT_EQ(car_->changing, false);
  // The gear is still neutral when the move checks it: the tap reports nothing.
  EXPECT_TRUE(race_.reports.empty());
  EXPECT_EQ(race_.pops, c.pops);
}

INSTANTIATE_TEST_SUITE_P(
    FiveGears, EasyTap,
    ::testing::Values(EasyCase{"SecondToFourth",
                               2,
                               4,
                               {{"neutral shown", [](LeverTest& t) { return t.label() == "N"; }, 0.06},
                                {"fourth engaged", [](LeverTest& t) { return Gear(t, 4) && t.label() == "4"; }, 0.12},
                                {"knob seated", [](LeverTest& t) { return t.seatedOn(4); }, 0.18}},
                               1},
                      EasyCase{"NeutralToFirst",
                               0,
                               1,
                               {{"first engaged", [](LeverTest& t) { return Gear(t, 1) && t.car_->running; }, 0.06},
                                {"knob seated", [](LeverTest& t) { return t.seatedOn(1); }, 0.12}},
                               1},
                      EasyCase{"ThirdToNeutral",
                               3,
                               0,
                               {{"engine off", [](LeverTest& t) { return !t.car_->running && t.label() == "N"; }, 0.06},
                                {"knob on neutral", [](LeverTest& t) { return t.seatedOn(0); }, 0.12}},
                               1}),
    [](const auto& info) { return std::string(info.param.name); });

// A lane waypoint is wide and touches the gear slots, for the drag along the lane. A tap on one in
// easy tap drive was meant for the gear beside it, never for neutral; the neutral slot still is.
struct WaypointCase {
  const char* name;
  int fromGear;
  const char* tapped;
  float height;  // where on the tapped rectangle, 0 its bottom edge to 1 its top edge
  int gearAfter;
};

void PrintTo(const WaypointCase& c, std::ostream* os) {
  *os << c.name;
}

class EasyTapOnTheLane : public TapDriveTest, public ::testing::WithParamInterface<WaypointCase> {};

TEST_P(EasyTapOnTheLane, GoesToTheNearestGearSlot) {
  const WaypointCase& c = GetParam();
  Activate("gearArea", game::kEasyTapDrive);
  Reach(c.fromGear);
  const Rect r = rect(c.tapped).screenRect();
  const Vector2 at(r.center().x, r.y + r.height * c.height);
  Pointer(at, true);
  Pointer(at, false);
  Frames(30);
  EXPECT_EQ(car_->gear, c.gearAfter);
  EXPECT_EQ(label(), c.gearAfter == 0 ? "N" : std::to_string(c.gearAfter));
  EXPECT_TRUE(seatedOn(c.gearAfter));
  EXPECT_EQ(race_.pops, c.gearAfter == c.fromGear ? 0 : 1);
  EXPECT_EQ(race_.clunks, c.gearAfter == c.fromGear || c.gearAfter == 0 ? 0 : 1) << "a gear going in clunks once";
}

INSTANTIATE_TEST_SUITE_P(FiveGears, EasyTapOnTheLane,
                         ::testing::Values(WaypointCase{"JustUnderThirdGoesToThird", 1, "Slot11", 0.97f, 3},
                                           WaypointCase{"JustAboveFourthGoesToFourth", 1, "Slot11", 0.03f, 4},
                                           WaypointCase{"MidLaneTakesTheLowerGearOfTheColumn", 1, "Slot11", 0.5f, 3},
                                           WaypointCase{"JustUnderTheGearEngagedKeepsIt", 1, "Slot10", 0.97f, 1},
                                           WaypointCase{"TheLastColumnGoesToItsOnlyGear", 2, "Slot12", 0.5f, 5},
                                           WaypointCase{"TheNeutralSlotStillTakesTheCarOutOfGear", 1, "Slot0", 0.5f,
                                                        0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Manual tap drive ---

struct ManualCase {
  const char* name;
  int fromGear;
  int tapSlot;
  std::vector<int> gears;  // engaged one after another, 0.11 s apart
};

void PrintTo(const ManualCase& c, std::ostream* os) {
  *os << c.name;
}

class ManualTap : public TapDriveTest, public ::testing::WithParamInterface<ManualCase> {};

TEST_P(ManualTap, StepsOneGearAtATime) {
  const ManualCase& c = GetParam();
  Activate("gearAreaM", game::kManualTapDrive);
  Reach(c.fromGear);
  Press("Slot" + std::to_string(c.tapSlot));
  std::vector<Milestone> steps;
  for (size_t i = 0; i < c.gears.size(); ++i) {
    const int g = c.gears[i];
    steps.push_back({"gear", [g](LeverTest& t) { return Gear(t, g); }, 0.11 * static_cast<double>(i)});
  }
  steps.push_back({"knob seated", [&c](LeverTest& t) { return t.seatedOn(c.tapSlot); },
                   0.11 * static_cast<double>(c.gears.size() - 1) + 0.10});
  ExpectTimeline(steps);

  // Each step is its own gear change.
  ASSERT_EQ(race_.reports.size(), c.gears.size());
  int previous = c.fromGear;
  for (size_t i = 0; i < c.gears.size(); ++i) {
    EXPECT_EQ(race_.reports[i].previousGear, previous);
    EXPECT_EQ(race_.reports[i].newGear, c.gears[i]);
    previous = c.gears[i];
  }
  EXPECT_EQ(label(), std::to_string(c.tapSlot));
}

INSTANTIATE_TEST_SUITE_P(FiveGears, ManualTap,
                         ::testing::Values(ManualCase{"SecondToFifth", 2, 5, {3, 4, 5}},
                                           ManualCase{"FifthToFirst", 5, 1, {4, 3, 2, 1}},
                                           ManualCase{"OneStepIsAMoveAtOnce", 1, 2, {2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- What a slot press needs ---

struct PressCase {
  const char* name;
  int driveMode;
  const char* area;
  RaceState state;
  const char* slot;
  int gearAfter;
};

void PrintTo(const PressCase& c, std::ostream* os) {
  *os << c.name;
}

class SlotPresses : public TapDriveTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SlotPresses, CountOnlyInTapDrivesOfARaceToCome) {
  const PressCase& c = GetParam();
  Activate(c.area, c.driveMode);
  race_.state = c.state;
  Tap(c.slot);
  Frames(30);
  EXPECT_EQ(car_->gear, c.gearAfter);
}

INSTANTIATE_TEST_SUITE_P(
    States, SlotPresses,
    ::testing::Values(
        PressCase{"EasyTapBeforeTheStart", game::kEasyTapDrive, "gearArea", RaceState::BeforeStart, "Slot1", 1},
        PressCase{"EasyTapAfterAWin", game::kEasyTapDrive, "gearArea", RaceState::Victory, "Slot1", 0},
        PressCase{"EasyTapAfterAFailure", game::kEasyTapDrive, "gearArea", RaceState::Failed, "Slot1", 0},
        PressCase{"ManualTapAfterAWin", game::kManualTapDrive, "gearAreaM", RaceState::Victory, "Slot2", 1},
        // In drag drive a slot only answers the held knob.
        PressCase{"DragDriveSlot", game::kDragDrive, "gearArea", RaceState::Normal, "Slot1", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl::testing
