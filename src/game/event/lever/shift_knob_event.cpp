/*
 * Registers the live event knob in a static instance, where its slots find it, and links it to the
 * event race.
 */
#include "game/event/lever/shift_knob_event.h"

#include "game/event/lever/event_lever_race.h"
#include "platform/ui/ui_tweens.h"

namespace rl::game {

void ShiftKnobEvent::Awake() {
  instance = this;
}

void ShiftKnobEvent::OnDestroy() {
  // A newer knob that has already registered itself stays registered.
  if (instance == this) instance = nullptr;
}

LeverRace* ShiftKnobEvent::race() const {
  return EventLeverRace::Get();
}

void ShiftKnobEvent::ClearFingerOnEngage(Image& finger, LeverCar&, bool easyTap) {
  if (easyTap) {
    finger.gameObject().SetActive(false);
    return;
  }
  KillTweens(&finger.transform());
  UiTweens::Fade(finger, 0.0f, 0.2f);
}

}  // namespace rl::game
