// The hint finger: the next gear change shown in the gesture of the drive mode, started over every
// 2 s after its pulse until a gear is engaged, and gone within 0.2 s when one is.
#include "lever_fixture.h"
#include "platform/tween/tween.h"

#include <algorithm>

namespace rl::testing {
namespace {

class FingerTest : public LeverTest {
 public:
  Image& finger() { return *knob().tutorialParmak; }
  RectTransform& fingerRect() { return *RectTransform::Of(finger().transform()); }
  float scale() { return fingerRect().localScale.x; }
  bool fingerOn(Vector2 p) { return glm::distance(fingerRect().anchoredPosition, p) < 0.01f; }
  Vector2 slotAt(int index) { return rect("Slot" + std::to_string(index)).anchoredPosition; }
  Vector2 laneUnder(int index) { return {slotAt(index).x, 0.0f}; }
  bool repeatPending() { return engine().sequences().Count(&knob()) > 0; }

  // Milestones of the finger's path.
  static Milestone On(const char* what, Vector2 at, double seconds) {
    return {what, [at](LeverTest& t) { return static_cast<FingerTest&>(t).fingerOn(at); }, seconds};
  }
  /// Pressed down to 0.8 of its size.
  static Milestone Pressed(const char* what, double seconds) {
    return {what, [](LeverTest& t) { return static_cast<FingerTest&>(t).scale() <= 0.8001f; }, seconds};
  }
  /// The pulse has begun: the size moves away from `from`.
  static Milestone Pulsing(float from, double seconds) {
    return {"pulsing", [from](LeverTest& t) { return std::fabs(static_cast<FingerTest&>(t).scale() - from) > 0.005f; },
            seconds};
  }

  /// Puts the car into `gear` with the knob on its slot, then asks for a hint as the car does.
  void HintFrom(int gear, int target) {
    if (gear != car_->gear) {
      car_->gear = gear;
      knob().MoveThere(&slot(gear));
      Frames(30);
    }
    race_.tutorial = 0;
    knob().TutorialSignalFinger(target);
  }
};

TEST_F(FingerTest, LevelOneDragDriveWalksTheGateFromNeutralAndStartsOver) {
  Activate("gearArea", game::kDragDrive);
  race_.level = 1;
  race_.state = RaceState::BeforeStart;
  HintFrom(0, 1);
  EXPECT_TRUE(finger().gameObject().activeSelf());
  EXPECT_EQ(finger().color.a, 1.0f);
  EXPECT_TRUE(fingerOn(slotAt(0)));
  ExpectTimeline({Pressed("pressed on neutral", 0.3), On("in the lane under first", laneUnder(1), 0.8),
                  On("on first", slotAt(1), 1.2), Pulsing(0.8f, 1.2), On("back on neutral", slotAt(0), 3.2),
                  Pressed("pressed again", 3.5)});
}

struct LaneCase {
  const char* name;
  int gear;
  int target;
  double arrival;  // on the target slot: press 0.3, to the lane 0.5, along the lane, into the slot 0.4
};

void PrintTo(const LaneCase& c, std::ostream* os) {
  *os << c.name;
}

class LaneLegs : public FingerTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LaneLegs, AreShortWithinAColumn) {
  const LaneCase& c = GetParam();
  Activate("gearArea", game::kDragDrive);
  HintFrom(c.gear, c.target);
  EXPECT_TRUE(fingerOn(slotAt(c.gear)));
  ExpectTimeline(
      {On("in the lane under the gear", laneUnder(c.gear), 0.8), On("on the target", slotAt(c.target), c.arrival)});
}

INSTANTIATE_TEST_SUITE_P(FiveGears, LaneLegs,
                         ::testing::Values(LaneCase{"FirstToSecondSameColumn", 1, 2, 1.3},
                                           LaneCase{"SecondToThirdNextColumn", 2, 3, 1.6},
                                           LaneCase{"FourthToThirdSameColumn", 4, 3, 1.3},
                                           LaneCase{"ThirdToSecondBack", 3, 2, 1.6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FingerTest, EasyTapDrivePulsesOnTheTargetWithoutMoving) {
  Activate("gearArea", game::kEasyTapDrive);
  HintFrom(2, 3);
  float smallest = 1.0f;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    EXPECT_TRUE(fingerOn(slotAt(3)));
    smallest = std::min(smallest, scale());
  }
  EXPECT_NEAR(smallest, 0.8f, 0.01f);
}

TEST_F(FingerTest, SwipeDriveSlidesDiagonallyToTheNextGear) {
  Activate("gearAreaM", game::kSwipeDrive);
  HintFrom(2, 3);
  EXPECT_TRUE(fingerOn(slotAt(2)));
  ExpectTimeline({On("on third", slotAt(3), 0.4), Pulsing(1.0f, 0.4)});
}

TEST_F(FingerTest, ManualTapDrivePointsAtTheTargetsSlot) {
  Activate("gearArea8M", game::kManualTapDrive, 3);
  HintFrom(6, 5);
  Frames(20);
  EXPECT_TRUE(fingerOn(slotAt(5)));
}

struct RepeatCase {
  const char* name;
  int driveMode;
  const char* area;
  int gear;
  RaceState state;
  bool repeats;
};

void PrintTo(const RepeatCase& c, std::ostream* os) {
  *os << c.name;
}

class Repeats : public FingerTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(Repeats, WaitOnlyWhileTheRaceTakesInput) {
  const RepeatCase& c = GetParam();
  Activate(c.area, c.driveMode);
  HintFrom(c.gear, c.gear + 1);
  race_.state = c.state;
  Frames(120);  // past every pulse
  EXPECT_EQ(repeatPending(), c.repeats);
}

INSTANTIATE_TEST_SUITE_P(
    States, Repeats,
    ::testing::Values(
        // From neutral the drag demonstration repeats whatever the race state.
        RepeatCase{"DragFromNeutralAfterAWin", game::kDragDrive, "gearArea", 0, RaceState::Victory, true},
        RepeatCase{"DragFromAGearAfterAWin", game::kDragDrive, "gearArea", 2, RaceState::Victory, false},
        RepeatCase{"DragFromAGearInTheRace", game::kDragDrive, "gearArea", 2, RaceState::Normal, true},
        RepeatCase{"SwipeAfterAFailure", game::kSwipeDrive, "gearAreaM", 2, RaceState::Failed, false},
        RepeatCase{"SwipeInTheRace", game::kSwipeDrive, "gearAreaM", 2, RaceState::Normal, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FingerTest, ACallAfterTheTutorialLeavesTheFingerAlone) {
  Activate("gearArea", game::kDragDrive);
  race_.tutorial = 1;
  knob().TutorialSignalFinger(1);
  Frames(30);
  EXPECT_FALSE(finger().gameObject().activeSelf());
  EXPECT_FALSE(repeatPending());
}

TEST_F(FingerTest, ANewHintMidwayStartsOverAndTheOldPathGoesNoFurther) {
  Activate("gearArea", game::kDragDrive);
  HintFrom(0, 1);
  Frames(30);  // in the lane leg
  knob().TutorialSignalFinger(3);
  EXPECT_TRUE(fingerOn(slotAt(0)));
  ExpectTimeline({Pressed("pressed", 0.3), On("on third", slotAt(3), 1.2)});
  Frames(10);
  EXPECT_EQ(CurrentTweens().Count(&fingerRect()), 1);  // only the pulse
}

// --- Engaging a gear ends the hint ---

struct EngageCase {
  const char* name;
  int driveMode;
  const char* area;
  bool gearSupport;
  const char* tap;  // the slot tapped; drag drive drags N → lane → first
  bool hiddenAtOnce;
};

void PrintTo(const EngageCase& c, std::ostream* os) {
  *os << c.name;
}

class Engagements : public FingerTest, public ::testing::WithParamInterface<EngageCase> {};

TEST_P(Engagements, FadeOrHideTheFingerAndSilenceTheRepeat) {
  const EngageCase& c = GetParam();
  Activate(c.area, c.driveMode);
  car_->gearSupport = c.gearSupport;
  HintFrom(car_->gear, car_->gear + 1);
  Frames(40);  // mid-demonstration
  const int gearBefore = car_->gear;
  if (c.driveMode == game::kDragDrive) {
    Press("Knob");
    Pointer(centre("Slot10"), true);
    Frames(8);
    Pointer(centre("Slot1"), true);
  } else {
    Tap(c.tap);
  }
  const double engaged = SecondsUntil([&] { return car_->gear != 0 && car_->gear != gearBefore; });
  ASSERT_GE(engaged, 0.0);
  EXPECT_EQ(race_.tutorial, 1);
  if (c.hiddenAtOnce) {
    EXPECT_FALSE(finger().gameObject().activeSelf());
  } else {
    EXPECT_LE(SecondsUntil([&] { return finger().color.a == 0.0f; }), 0.2 + 1e-6);
  }
  Frames(300);  // every repeat that was pending has come and gone
  EXPECT_TRUE(finger().color.a == 0.0f || !finger().gameObject().activeSelf());
  EXPECT_FALSE(repeatPending());
}

INSTANTIATE_TEST_SUITE_P(
    DriveModes, Engagements,
    ::testing::Values(EngageCase{"DragWithGearSupport", game::kDragDrive, "gearArea", true, "", false},
                      EngageCase{"DragWithoutGearSupport", game::kDragDrive, "gearArea", false, "", false},
                      EngageCase{"EasyTapWithGearSupport", game::kEasyTapDrive, "gearArea", true, "Slot1", true},
                      EngageCase{"EasyTapWithoutGearSupport", game::kEasyTapDrive, "gearArea", false, "Slot1", false},
                      EngageCase{"ManualTap", game::kManualTapDrive, "gearAreaM", true, "Slot2", false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A stall asks for first gear ---

struct StallCase {
  const char* name;
  int driveMode;
  const char* area;
  int tooHighGear;
};

void PrintTo(const StallCase& c, std::ostream* os) {
  *os << c.name;
}

class AfterAStall : public FingerTest, public ::testing::WithParamInterface<StallCase> {};

// The stall comes 0.15 s after the shift far too high, while that engagement's 0.2 s fade still
// runs: the lever goes back to rest and the finger shows first gear.
TEST_P(AfterAStall, TheHintIsSeenFromItsFirstCycle) {
  const StallCase& c = GetParam();
  Activate(c.area, c.driveMode);
  knob().MoveThere(&slot(c.tooHighGear));
  ASSERT_GE(SecondsUntil([&] { return car_->gear == c.tooHighGear; }), 0.0);
  Frames(9);
  knob().MoveThere(knob().startingSmallCircle.get());
  race_.tutorial = 0;
  knob().TutorialSignalFinger(1);
  float faintest = 1.0f;
  for (int k = 0; k < 110; ++k) {  // until just before the repeat
    Frames(1);
    faintest = std::min(faintest, finger().color.a);
  }
  EXPECT_TRUE(finger().gameObject().activeSelf());
  EXPECT_EQ(faintest, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(DriveModes, AfterAStall,
                         ::testing::Values(StallCase{"Drag", game::kDragDrive, "gearArea", 5},
                                           StallCase{"EasyTap", game::kEasyTapDrive, "gearArea", 5},
                                           StallCase{"Swipe", game::kSwipeDrive, "gearAreaM", 5},
                                           StallCase{"ManualTap", game::kManualTapDrive, "gearAreaM", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl::testing
