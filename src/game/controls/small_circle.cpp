#include "game/controls/small_circle.h"

#include "game/controls/lever_race.h"
#include "game/controls/shift_knob.h"

#include <cstdlib>

namespace rl::game {

bool SmallCircle::IsLaneWaypoint() const {
  return index < 0 || index > 8;
}

ShiftKnob* SmallCircle::knob() const {
  return ShiftKnob::instance;
}

bool SmallCircle::Leads(const SmallCircle& other) const {
  for (const Ref<SmallCircle>& way : gidilebilecekYollar)
    if (way.get() == &other) return true;
  return false;
}

void SmallCircle::OnPointerDown(PointerEventData& eventData) {
  ShiftKnob* knob = this->knob();
  LeverRace* race = knob ? knob->race() : nullptr;
  if (!race || !race->takesInput()) return;
  const int mode = race->DriveMode();
  if (mode != kEasyTapDrive && mode != kManualTapDrive) return;
  // The lane's waypoints are wide and reach the gear slots, for the drag along the lane; a tap
  // that lands on one was meant for the gear beside it, not for neutral.
  SmallCircle* tapped = this;
  if (mode == kEasyTapDrive && IsLaneWaypoint()) tapped = knob->NearestGearSlot(eventData.position);
  if (!tapped || knob->currentSmallCircle.get() == tapped) return;

  if (mode == kEasyTapDrive) {
    knob->MoveThere(tapped);
  } else if (LeverCar* car = knob->player()) {
    const int d = std::abs(car->currentGear() - index);
    if (d == 1)
      knob->MoveThere(this);
    else if (d >= 2)
      StartSequence(VitesWithDelay());
  }
  if (race->Level() == 1 && race->Tutorial() == 0) race->StartByTouch();
}

void SmallCircle::OnPointerEnter(PointerEventData&) {
  ShiftKnob* knob = this->knob();
  LeverRace* race = knob ? knob->race() : nullptr;
  if (!race || !ShiftKnob::isOnClick) return;
  SmallCircle* current = knob->currentSmallCircle.get();
  if (current == this || race->DriveMode() == kEasyTapDrive) return;
  if (!current || !current->Leads(*this)) return;
  knob->nextSmallCircle = this;
  knob->MoveThere(this);
}

void SmallCircle::OnDrag(PointerEventData&) {}

Sequence SmallCircle::VitesWithDelay() {
  LeverCar* car = knob() ? knob()->player() : nullptr;
  if (!car) co_return;
  const int steps = std::abs(car->currentGear() - index);
  const int direction = index > car->currentGear() ? 1 : -1;
  for (int i = 0; i < steps; ++i) {
    // The knob and the car are looked up again after every wait: either may be gone by then.
    ShiftKnob* lever = knob();
    car = lever ? lever->player() : nullptr;
    if (!car) co_return;
    SmallCircle* next = lever->ListSlot(car->currentGear() + direction - 1);
    // A step past the layout's first or last gear has no slot to go to.
    if (!next) co_return;
    lever->MoveThere(next);
    co_await WaitForSeconds(0.11);
  }
}

}  // namespace rl::game
