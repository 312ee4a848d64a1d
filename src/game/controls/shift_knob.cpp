/*
 * Moves the knob between slots and turns each arrival into a gear on the car. MoveThere starts the
 * tween, notes the gear being left and calls GearControl, which engages or disengages at once, or
 * in easy tap drive hands over to TravelTo, where the tween callbacks do so along the way. Pointer
 * down and up cut and restore the drive around a hold, and a release on neutral or past the
 * release bound sends the knob home. Race and car are looked up on each use, so callbacks that
 * outlive a step must check them again.
 */
#include "game/controls/shift_knob.h"

#include "game/controls/lever_race.h"
#include "game/controls/small_circle.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

#include <string>

namespace rl::game {

namespace {
constexpr float kManualMoveSeconds = 0.10f;
constexpr float kMoveSeconds = 0.12f;
constexpr float kReturnSeconds = 0.15f;
constexpr float kLegSeconds = 0.06f;
constexpr float kFingerFadeSeconds = 0.2f;

bool IsGear(int index) {
  return index >= 1 && index <= 8;
}
}  // namespace

void ShiftKnob::Awake() {
  instance = this;
}

// Places the knob without MoveThere, so setting up the scene changes no gear on the car and sends
// no report.
void ShiftKnob::Start() {
  currentSmallCircle = startingSmallCircle;
  if (SmallCircle* start = startingSmallCircle.get())
    if (RectTransform* slot = RectTransform::Of(start->transform())) rect().anchoredPosition = slot->anchoredPosition;
  lastGear = 0;
  tempGear = 0;
}

void ShiftKnob::OnDestroy() {
  // A newer knob may already have taken the instance in its Awake; that one must stay registered.
  if (instance == this) instance = nullptr;
}

LeverRace* ShiftKnob::race() const {
  return LeverRace::main();
}

// Upgrade 0 gives 6 and upgrade 2 gives 8, so with the latter no gear slot is out of bounds.
int ShiftKnob::ReleaseBound() const {
  const LeverRace* r = race();
  return r ? r->TransmissionUpgrade() + 6 : 6;
}

LeverCar* ShiftKnob::player() const {
  LeverRace* r = race();
  return r ? r->car() : nullptr;
}

RectTransform& ShiftKnob::rect() const {
  return *RectTransform::Of(transform());
}

SmallCircle* ShiftKnob::ListSlot(int entry) const {
  if (entry < 0 || entry >= static_cast<int>(smallCircleList.size())) return nullptr;
  GameObject* slot = smallCircleList[entry].get();
  return slot ? slot->GetComponent<SmallCircle>() : nullptr;
}

SmallCircle* ShiftKnob::NearestGearSlot(Vector2 screenPoint) const {
  SmallCircle* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (int entry = 0; entry < static_cast<int>(smallCircleList.size()); ++entry) {
    SmallCircle* slot = ListSlot(entry);
    RectTransform* r = slot && IsGear(slot->index) ? RectTransform::Of(slot->transform()) : nullptr;
    if (!r) continue;
    // A later slot must be more than one pixel closer to win: against a kept distance of 40, 39.5
    // loses and 38.9 wins.
    const float distance = glm::distance(r->screenRect().center(), screenPoint);
    // The list runs in gear order, so within a pixel the lower gear keeps the tap.
    if (!nearest || distance < nearestDistance - 1.0f) {
      nearest = slot;
      nearestDistance = distance;
    }
  }
  return nearest;
}

// Callers may pass -1, as the swipe finger does for neutral; ListSlot rejects it and the origin
// comes back.
Vector2 ShiftKnob::ListPosition(int entry) const {
  SmallCircle* slot = ListSlot(entry);
  RectTransform* r = slot ? RectTransform::Of(slot->transform()) : nullptr;
  return r ? r->anchoredPosition : Vector2(0.0f);
}

void ShiftKnob::ShowGear(int gearIndex) {
  if (Text* label = gearText.get()) label->text = IsGear(gearIndex) ? std::to_string(gearIndex) : "N";
}

void ShiftKnob::MoveThere(SmallCircle* target) {
  LeverRace* r = race();
  if (!target || !r) return;
  const int mode = r->DriveMode();
  // Easy tap drive draws its own path through the neutral lane (TravelTo). Overlapping moves are
  // allowed: the latest one ends last, so the knob rests on the latest target.
  if (RectTransform* slot = RectTransform::Of(target->transform())) {
    if (mode == kManualTapDrive)
      UiTweens::AnchorPos(rect(), slot->anchoredPosition, kManualMoveSeconds);
    else if (mode != kEasyTapDrive)
      UiTweens::AnchorPos(rect(), slot->anchoredPosition, kMoveSeconds);
  }
  // Must be set before GearControl, since TravelTo takes its target slot from here.
  currentSmallCircle = target;
  nextSmallCircle = nullptr;
  // Note the gear being left before GearControl overwrites it. Neutral leaves lastGear alone, so
  // going 2, neutral, 3 sets tempGear to 0 on the second move but still reports 2 to 3.
  if (LeverCar* car = player()) {
    if (car->currentGear() != 0)
      lastGear = tempGear = car->currentGear();
    else
      tempGear = 0;
  }
  GearControl(target->index);
  LeverCar* car = player();
  if (!car) return;
  if (car->currentGear() != 0 && car->currentGear() != lastGear)
    r->SendGearChange(GearChangeReport::Of(lastGear, car->currentGear(), car->KMh()));
  DefuseOverheat(*car);
}

void ShiftKnob::DefuseOverheat(LeverCar& car) {
  // Any shift defuses the engine bomb.
  if (car.isEngineBombWorking()) {
    car.StopAllTimedSequences();
    car.isEngineBombWorking() = false;
  }
}

void ShiftKnob::GearControl(int gearIndex) {
  LeverCar* car = player();
  if (!car) return;
  // TravelTo updates the label itself as the knob passes the lane, so this branch leaves before
  // ShowGear.
  if (race()->DriveMode() == kEasyTapDrive) {
    TravelTo(gearIndex);
    return;
  }
  ShowGear(gearIndex);
  if (IsGear(gearIndex))
    Engage(*car, gearIndex, false);
  else
    Disengage(*car);
}

void ShiftKnob::Disengage(LeverCar& car) {
  car.currentGear() = 0;
  car.changinGearsAuto() = false;
  car.theEngineIsRunning() = false;
  race()->VibratePop();
}

// Needs a race, which a non-null player() guarantees. Setting the tutorial value to 1 also ends
// the finger's repeats, because TutorialSignalFinger returns unless it is 0.
void ShiftKnob::Engage(LeverCar& car, int gearIndex, bool easyTap) {
  LeverRace& r = *race();
  ShowGear(gearIndex);
  car.currentGear() = gearIndex;
  car.isEngineStoppedWorking() = false;
  car.changinGearsAuto() = false;
  car.theEngineIsRunning() = true;
  r.SetTutorial(1);
  r.VibratePop();
  r.PlayShiftSound();
  if (r.isRunning()) car.EgzosFunc();
  if (car.playerStartCheckWorking()) car.CancelStartCheck();

  if (Image* finger = tutorialParmak.get()) ClearFingerOnEngage(*finger, car, easyTap);
}

void ShiftKnob::ClearFingerOnEngage(Image& finger, LeverCar& car, bool easyTap) {
  const bool support = car.gearSupportStoppedIsActiveLocal();
  if (easyTap && support) {
    finger.gameObject().SetActive(false);
    return;
  }
  // With the hints on, the finger's movement runs on under the fade. Only tweens on the transform
  // are killed here; the fade is started on the image afterwards.
  if (!support) KillTweens(&finger.transform());
  UiTweens::Fade(finger, 0.0f, kFingerFadeSeconds);
}

// Called from GearControl, which has checked the car. The drive stays cut from here until Engage
// or Disengage clears the flag. Going from 2 to 3 takes three legs, out to the lane, along it and
// into the slot: 0.18 s in all, with the gear engaging at 0.12 s.
void ShiftKnob::TravelTo(int gearIndex) {
  LeverCar& car = *player();
  car.changinGearsAuto() = true;
  // Held by the callbacks, so a later move that changes currentSmallCircle does not redirect this
  // travel.
  const Ref<SmallCircle> target = currentSmallCircle;
  const Ref<ShiftKnob> self(this);
  auto lane = [](Vector2 p) { return Vector2(p.x, 0.0f); };
  auto leg = [this](Vector2 to) -> Tween& { return UiTweens::AnchorPos(rect(), to, kLegSeconds); };
  // The last leg into the slot; the gear engages as it begins.
  auto seat = [self, target, gearIndex, leg] {
    // The knob, its car or the slot may be gone by the time the leg ends, so each is checked
    // again.
    LeverCar* c = self ? self->player() : nullptr;
    if (!c || !target) return;
    self->Engage(*c, gearIndex, true);
    leg(RectTransform::Of(target->transform())->anchoredPosition);
  };
  const int gear = car.currentGear();
  const Vector2 targetLane = target ? lane(RectTransform::Of(target->transform())->anchoredPosition) : Vector2(0.0f);

  if (IsGear(gearIndex) && gear >= 1) {
    car.currentGear() = 0;
    leg(lane(ListPosition(gear))).OnComplete([self, targetLane, leg, seat] {
      if (!self) return;
      self->ShowGear(0);
      leg(targetLane).OnComplete(seat);
    });
  } else if (IsGear(gearIndex)) {
    // From neutral there is no slot to leave, so one lane leg of 0.06 s comes before the gear
    // engages.
    leg(targetLane).OnComplete(seat);
  } else {
    car.currentGear() = 0;
    leg(lane(ListPosition(gear))).OnComplete([self, leg, lane] {
      if (!self) return;
      if (LeverCar* c = self->player()) {
        self->ShowGear(0);
        self->Disengage(*c);
      }
      leg(lane(self->ListPosition(0)));
    });
  }
}

void ShiftKnob::OnPointerDown(PointerEventData&) {
  isOnClick = true;
  LeverRace* r = race();
  if (!r) return;
  if (LeverCar* car = player()) car->changinGearsAuto() = true;
  // Engage sets the tutorial value to 1, so this applies only before a first gear has gone in.
  if (r->Level() == 1 && r->Tutorial() == 0 && r->DriveMode() != kSwipeDrive) r->StartByTouch();
}

void ShiftKnob::OnPointerUp(PointerEventData&) {
  isOnClick = false;
  LeverRace* r = race();
  if (!r) return;
  LeverCar* car = player();
  SmallCircle* current = currentSmallCircle.get();
  // With upgrade 1 the bound is 7: a release on index 8 goes home, one on 7 stays in its slot.
  if (current && (current->index == 0 || current->index > ReleaseBound())) {
    if (SmallCircle* start = startingSmallCircle.get()) {
      const Vector2 home = RectTransform::Of(start->transform())->anchoredPosition;
      if (rect().anchoredPosition != home) UiTweens::AnchorPos(rect(), home, kReturnSeconds);
    }
    currentSmallCircle = startingSmallCircle;
    ShowGear(0);
    if (car) {
      car->theEngineIsRunning() = false;
      // Dragging from 2 to neutral leaves tempGear at 2 and the car at 0, so letting go reports 2
      // to 0. Clearing lastGear then makes the next engagement report 0 as its previous gear.
      // While a stall runs, nothing is reported.
      if (car->currentGear() != tempGear && !car->isEngineStoppedWorking()) {
        r->SendGearChange(GearChangeReport::Of(tempGear, car->currentGear(), car->KMh()));
        lastGear = 0;
      }
    }
  }
  // Runs for every release, including one on a gear slot, to undo the cut made by OnPointerDown.
  if (car) car->changinGearsAuto() = false;
}

}  // namespace rl::game
