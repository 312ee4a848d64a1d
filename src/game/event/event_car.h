// The event car as the event screen sees it. The car's folder builds on the screens, so the car
// implements this link and registers it while it lives, as the main car does for the race screen
// (game/vehicle/car_links.h). Without a registered car the screen's calls on it do nothing.
#pragma once

namespace rl {
class GameObject;
class Rigidbody;
}  // namespace rl

namespace rl::game {

class EventCar {
 public:
  virtual ~EventCar() = default;
  /// Starts the car's start check (its hint finger points at gear 1 after a moment).
  virtual void PlayerStartCheck() = 0;
  /// Coins the won race pays.
  virtual int levelMoney() const = 0;
  /// km/h at the finish line.
  virtual int lastKmh() const = 0;
  /// Multiplier of the last prize line passed, 0 for none.
  virtual int lastMultiplier() const = 0;
  /// The car's name label, or null.
  virtual GameObject* nameCanvas() const = 0;
  /// The car's body, thrown over the prize lines by the slow-motion finish; or null.
  virtual Rigidbody* body() const = 0;
  /// The slow-motion finish is over: the car rolls out on its own again.
  virtual void EndLevelFinish() = 0;

  /// The event car while it lives, else null.
  static inline EventCar* instance = nullptr;
};

}  // namespace rl::game
