// The event car's view of the event race screen, and the screen's view of the event car. The car
// and the screen live in one folder but stay apart: each reaches the other through these links,
// as in the main race.
#pragma once

#include "game/event/event_car.h"

namespace rl::game {

class PlayerEvent;

/// Links the event car to the event screen (CarHud, CarDisplay, CarPanels, CarNitro) and the
/// opponent field to the screen's top bar and rows, for the whole run.
void InstallEventCarLinks();

/// The event car as the event screen sees it.
class EventCarView final : public EventCar {
 public:
  explicit EventCarView(PlayerEvent& car) : car_(car) {}
  void PlayerStartCheck() override;
  int levelMoney() const override;
  int lastKmh() const override;
  int lastMultiplier() const override;
  GameObject* nameCanvas() const override;
  Rigidbody* body() const override;
  void EndLevelFinish() override;

 private:
  PlayerEvent& car_;
};

}  // namespace rl::game
