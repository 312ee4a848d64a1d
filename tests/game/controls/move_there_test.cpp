// Rules every knob move follows, whatever moved it: the overheat countdown is defused, and the
// resets of the car and the failure panels land on the rest slot or list entry 1.
#include "lever_fixture.h"

#include <functional>

namespace rl::testing {
namespace {

// Checks what a knob move does to the car, whichever way it was started. The first suite stores a
// gesture per drive mode as a function and plays it twice, with the overheat flag set and without,
// reading the flag and the count of stopped sequences from TestCar. The second calls MoveThere
// directly with a slot taken from the knob's own layout, then compares gear, label and position
// once the move has had half a second to finish.
struct ShiftCase {
  const char* name;
  int driveMode;
  const char* area;
  std::function<void(LeverTest&)> shift;
};

void PrintTo(const ShiftCase& c, std::ostream* os) {
  *os << c.name;
}

class OverheatShifts : public LeverTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(OverheatShifts, StopTheCountdown) {
  const ShiftCase& c = GetParam();
  Activate(c.area, c.driveMode);
  // Set after Activate, so that nothing but the gesture can clear it.
  car_->bomb = true;
  c.shift(*this);
  Frames(30);
  EXPECT_FALSE(car_->bomb);
  // Exactly one stop is expected, however many steps the gesture has.
  EXPECT_EQ(car_->stops, 1);
}

// The counterpart of the test above: it would fail if a move stopped the car's sequences without
// looking at the flag.
TEST_P(OverheatShifts, LeaveTheCarsSequencesAloneOtherwise) {
  const ShiftCase& c = GetParam();
  Activate(c.area, c.driveMode);
  c.shift(*this);
  Frames(30);
  EXPECT_EQ(car_->stops, 0);
}

INSTANTIATE_TEST_SUITE_P(
    DriveModes, OverheatShifts,
    ::testing::Values(ShiftCase{"DragIntoTheLane", game::kDragDrive, "gearArea",
                                [](LeverTest& t) {
                                  t.Press("Knob");
                                  // Ends on a waypoint, not a gear, so merely entering the lane
                                  // has to defuse the countdown.
                                  t.Enter("Slot10");
                                }},
                      ShiftCase{"EasyTap", game::kEasyTapDrive, "gearArea", [](LeverTest& t) { t.Tap("Slot3"); }},
                      ShiftCase{"ManualTap", game::kManualTapDrive, "gearAreaM", [](LeverTest& t) { t.Tap("Slot2"); }},
                      ShiftCase{"Swipe", game::kSwipeDrive, "gearAreaM",
                                [](LeverTest& t) {
                                  t.Pointer(t.centre("Slot1"), true);
                                  // About 141 pixels down to the right; at 24 pixels a frame that
                                  // makes 6 steps.
                                  t.Slide({100, -100});
                                  t.Release();
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

struct ResetCase {
  const char* name;
  int driveMode;
  const char* area;
  bool toStart;  // the rest slot; else list entry 1
  int gear;
};

void PrintTo(const ResetCase& c, std::ostream* os) {
  *os << c.name;
}

class Resets : public LeverTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(Resets, LandOnTheLayoutsOwnSlots) {
  const ResetCase& c = GetParam();
  Activate(c.area, c.driveMode);
  // The knob still sits on its rest slot; just the car's gear is changed. In the stall cases the
  // move therefore goes to the slot the knob is already on, and must still bring the gear back.
  car_->gear = 3;
  knob().MoveThere(c.toStart ? knob().startingSmallCircle.get() : knob().ListSlot(1));
  Frames(30);
  EXPECT_EQ(car_->gear, c.gear);
  EXPECT_EQ(label(), c.gear ? std::to_string(c.gear) : "N");
  EXPECT_TRUE(seatedOn(slotIndex()));
}

// Entry 1 is first gear in a plain area, whose list starts at neutral, but second gear in an "M"
// area, whose list starts at first.
INSTANTIATE_TEST_SUITE_P(Layouts, Resets,
                         ::testing::Values(ResetCase{"StallInAPlainArea", game::kDragDrive, "gearArea", true, 0},
                                           ResetCase{"StallInAnMArea", game::kManualTapDrive, "gearArea8M", true, 1},
                                           ResetCase{"EmptyTankInAPlainArea", game::kEasyTapDrive, "gearArea7", false,
                                                     1},
                                           ResetCase{"EmptyTankInAnMArea", game::kSwipeDrive, "gearAreaM", false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl::testing
