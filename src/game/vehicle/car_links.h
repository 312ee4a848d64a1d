// What the cars read from the race controller and the race screen, and where they report.
//
// Both live in folders that build on the cars (the race controller spawns and ranks the
// opponents; the race screen shows the car's speed), so the cars reach them through these small
// interfaces, which the owners implement and register when they are created. An interface that is
// not registered reads as a missing object: the operation that needs it does nothing.
#pragma once

#include "game/core/game_state.h"

#include <string>

namespace rl {
class Transform;
}

namespace rl::game {

class Enemy;

/// A race controller (the main race's and the event race's), as the cars see it.
class CarRace {
 public:
  virtual ~CarRace() = default;
  virtual GameState gameState() const = 0;
  /// The finish line's transform, or null before the track is built.
  virtual Transform* finishLine() const = 0;
  /// Every this-many levels is a boss level; below 1 there are none.
  virtual int bossLevelDensityLocal() const = 0;
  /// An opponent crossed the finish line; a controller that ranks the field records it.
  virtual void FailPanelRankSort(Enemy& enemy) { (void)enemy; }

  /// The main race scene's controller while it lives, else null.
  static inline CarRace* main = nullptr;
  /// The event race scene's controller while it lives, else null.
  static inline CarRace* event = nullptr;

  static CarRace* Main() { return main; }
  static CarRace* Event() { return event; }
  /// The main race's state; BeforeStart without a main race controller.
  static GameState MainState() { return main ? main->gameState() : GameState::BeforeStart; }
};

/// The race screen, as the player's car sees it.
class CarHud {
 public:
  virtual ~CarHud() = default;
  /// Throttle multiplier of the remote tuning.
  virtual float coefficientOfSpeed() const = 0;
  /// The oil mode is on (the third upgrade slot is oil).
  virtual bool oilSystemActive() const = 0;
  /// The rev needle's transform, or null.
  virtual Transform* playerRpmBar() const = 0;
  /// The speed text.
  virtual void SetKmhText(std::string text) = 0;
  /// The progress bar, 0 at the start line to 1 at the finish.
  virtual void SetPlayerProBar(float value) = 0;

  /// The race screen while it lives, else null.
  static inline CarHud* instance = nullptr;
};

}  // namespace rl::game
