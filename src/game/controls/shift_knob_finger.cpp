// The hint finger of the knob: a demonstration of the next gear change in the gesture of the drive
// mode, repeated every 2 s until a gear is engaged.
#include "game/controls/lever_race.h"
#include "game/controls/shift_knob.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace rl::game {

namespace {
constexpr float kPressSeconds = 0.3f;
constexpr float kToLaneSeconds = 0.5f;
constexpr float kIntoSlotSeconds = 0.4f;
// Used when both gears share a column and the lane leg covers no distance, leaving just a brief
// pause.
constexpr float kSameColumnLaneSeconds = 0.1f;
constexpr float kOtherColumnLaneSeconds = 0.4f;
constexpr float kSwipeSeconds = 0.4f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPressedScale = 0.8f;
constexpr double kRepeatSeconds = 2.0;

Vector2 Lane(Vector2 p) {
  return {p.x, 0.0f};
}
}  // namespace

// Each call restarts the demonstration from a clean state: it stops the pending repeat, outdates
// old callbacks through fingerRun_, kills both sets of tweens and resets scale and colour. Only
// then does it place the finger for the drive mode. Once the tutorial value is no longer 0 the
// call does nothing, which is what ends the repeats.
void ShiftKnob::TutorialSignalFinger(int gearIndex) {
  LeverRace* r = race();
  if (!r || r->Tutorial() != 0) return;
  Image* finger = tutorialParmak.get();
  if (!finger) return;
  RectTransform& at = *RectTransform::Of(finger->transform());
  const int mode = r->DriveMode();

  StopAllTimedSequences();
  // Stopping completes the running path; its later legs belong to the old demonstration.
  ++fingerRun_;
  KillTweens(&at);
  // An engagement's fade may still run (a stall follows the shift that caused it within 0.15 s):
  // left running it would hide the whole first demonstration.
  KillTweens(finger);
  finger->gameObject().SetActive(true);
  // A killed pulse can leave the finger at any size between 0.8 and 1.
  at.localScale = Vector3(1.0f);
  finger->color = Color(1.0f, 1.0f, 1.0f, 1.0f);

  LeverCar* car = player();
  const int gear = car ? car->currentGear() : 0;
  switch (mode) {
    case kDragDrive: {
      at.anchoredPosition = ListPosition(gear);
      const Ref<ShiftKnob> self(this);
      const int run = fingerRun_;
      // The run number is captured by value, so a callback from an earlier demonstration sees a
      // different fingerRun_ and stops.
      UiTweens::Scale(at, kPressedScale, kPressSeconds).OnComplete([self, run, gear, gearIndex] {
        if (self && self->fingerRun_ == run) self->FingerDragPath(gear, gearIndex);
      });
      break;
    }
    case kEasyTapDrive:
      at.anchoredPosition = ListPosition(gearIndex);
      FingerPulse(gearIndex, kPressedScale, r->takesInput());
      break;
    case kSwipeDrive: {
      // Swipe drive looks up gear g at entry g - 1. In neutral that is -1, so the finger starts
      // from the origin.
      at.anchoredPosition = ListPosition(gear - 1);
      const Ref<ShiftKnob> self(this);
      const int run = fingerRun_;
      UiTweens::AnchorPos(at, ListPosition(gearIndex - 1), kSwipeSeconds).OnComplete([self, run, gearIndex] {
        if (!self || self->fingerRun_ != run) return;
        LeverRace* race = self->race();
        self->FingerPulse(gearIndex, kPressedScale, race && race->takesInput());
      });
      break;
    }
    case kManualTapDrive:
      at.anchoredPosition = ListPosition(gearIndex - 1);
      FingerPulse(gearIndex, kPressedScale, r->takesInput());
      break;
    default:
      break;
  }
}

// Starts after the 0.3 s press, with the finger at the pressed scale. From neutral the path takes
// 0.5 s along the lane and 0.4 s into the slot, so the pulse begins 1.2 s after the demonstration
// started. From a gear, the finger first leaves that slot, which makes it 1.3 s within a column
// and 1.6 s across columns.
void ShiftKnob::FingerDragPath(int fromGear, int gearIndex) {
  RectTransform& at = *RectTransform::Of(tutorialParmak->transform());
  const Vector2 target = ListPosition(gearIndex);
  const Ref<ShiftKnob> self(this);
  const int run = fingerRun_;
  auto alive = [self, run] { return self && self->fingerRun_ == run; };

  if (fromGear == 0) {
    UiTweens::AnchorPos(at, Lane(target), kToLaneSeconds).OnComplete([&at, target, alive, self, gearIndex] {
      if (!alive()) return;
      UiTweens::AnchorPos(at, target, kIntoSlotSeconds).OnComplete([alive, self, gearIndex] {
        if (alive()) self->FingerPulse(gearIndex, 1.0f, true);
      });
    });
    return;
  }
  // The lane is the line y = 0, so two gears in one column give equal lane points and the
  // comparison below picks the short time.
  const Vector2 laneFrom = Lane(ListPosition(fromGear));
  const Vector2 laneTo = Lane(target);
  const float laneSeconds = laneFrom == laneTo ? kSameColumnLaneSeconds : kOtherColumnLaneSeconds;
  UiTweens::AnchorPos(at, laneFrom, kToLaneSeconds)
      .OnComplete([&at, laneTo, laneSeconds, target, alive, self, gearIndex] {
        if (!alive()) return;
        UiTweens::AnchorPos(at, laneTo, laneSeconds).OnComplete([&at, target, alive, self, gearIndex] {
          if (!alive()) return;
          UiTweens::AnchorPos(at, target, kIntoSlotSeconds).OnComplete([alive, self, gearIndex] {
            if (!alive()) return;
            LeverRace* race = self->race();
            // The finger is still at 0.8 from the press, so a target of 1 makes it pulse from
            // pressed to full size; the other modes pulse from full size down.
            self->FingerPulse(gearIndex, 1.0f, race && race->takesInput());
          });
        });
      });
}

void ShiftKnob::FingerPulse(int gearIndex, float scale, bool repeat) {
  // The loop has no end of its own; the next demonstration kills it through the transform, and so
  // can an engagement.
  UiTweens::Scale(tutorialParmak->transform(), scale, kPulseSeconds).SetLoops(-1, LoopType::Yoyo);
  if (repeat) StartSequence(RepeatFinger(gearIndex));
}

// The wait counts from the start of the pulse, not of the demonstration, so a drag shown from
// neutral restarts after about 3.2 s. The target gear stays fixed, while the starting gear is read
// anew from the car.
Sequence ShiftKnob::RepeatFinger(int gearIndex) {
  co_await WaitForSeconds(kRepeatSeconds);
  TutorialSignalFinger(gearIndex);
}

}  // namespace rl::game
