// The event race scene's side of the lever: the event car and the event race state; the profile
// values, the gear-change report (with the main game's level) and the cues as in the main race.
#pragma once

#include "game/controls/main_lever_race.h"

namespace rl::game {

class EventLeverRace final : public ProfileLeverRace {
 public:
  /// PlayerEvent.instance, while the race has one.
  LeverCar* car() override;
  bool isRunning() const override;
  bool takesInput() const override;
  void StartByTouch() override;

  /// The event race's links.
  static EventLeverRace* Get();
};

}  // namespace rl::game
