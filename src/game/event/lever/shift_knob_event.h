// ShiftKnobEvent and SmallCircleEvent: the event race's gear lever and its slots. They work as the
// main lever does, on the event car and the event race state, with the event's own rules: the
// knob let go past the sixth slot returns to rest whatever the transmission upgrade (the event car
// has no upgrades), a move has no overheat countdown to defuse, and an engaged gear always clears
// the hint finger.
#pragma once

#include "game/controls/shift_knob.h"
#include "game/controls/small_circle.h"

namespace rl::game {

class ShiftKnobEvent : public ShiftKnob {
 public:
  static inline ShiftKnobEvent* instance = nullptr;

  /// Slots above this send a let-go knob back to rest.
  static constexpr int kReleaseBound = 6;

  void Awake() override;
  void OnDestroy() override;

  LeverRace* race() const override;
  int ReleaseBound() const override { return kReleaseBound; }

 protected:
  /// Easy tap drive hides the finger at once; the other drives stop its tweens and fade it.
  void ClearFingerOnEngage(Image& finger, LeverCar& car, bool easyTap) override;
  void DefuseOverheat(LeverCar&) override {}
};

class SmallCircleEvent : public SmallCircle {
 public:
  ShiftKnob* knob() const override { return ShiftKnobEvent::instance; }
};

}  // namespace rl::game
