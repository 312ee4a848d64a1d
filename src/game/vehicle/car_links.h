// What the cars read from the race controller and the race screen, and where they report.
//
// Both live in folders that build on the cars (the race controller spawns and ranks the
// opponents; the race screen shows the car's speed), so the cars reach them through these small
// interfaces, which the owners implement and register when they are created. An interface that is
// not registered reads as a missing object: the operation that needs it does nothing.
#pragma once

#include "game/core/game_state.h"
#include "platform/scene/math.h"

#include <array>
#include <optional>
#include <string>

namespace rl {
class Component;
class GameObject;
class Image;
class Sequence;
class Text;
class Transform;
}  // namespace rl

namespace rl::game {

class Enemy;
class Timer;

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
  /// Sets the race state.
  virtual void SetGameState(GameState state) { (void)state; }
  /// The player crossed the finish: its name takes the next place and the opponents still
  /// racing note how far they got.
  virtual void RecordPlayerFinish(const std::string& username) { (void)username; }
  /// Ranks the field and fills the result panel's rows.
  virtual void RankingArrange() {}
  /// The player's place in the finishing order, counting from 0.
  virtual int playerFinishIndex() const { return 0; }
  /// The player's finish has been handled.
  virtual void SetPlayerFinishLine() {}
  /// The player's car's name label, or null.
  virtual GameObject* playerNameLabel() const { return nullptr; }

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

  /// The main race screen while it lives, else null.
  static inline CarHud* instance = nullptr;
  /// The event race screen's, the same way.
  static inline CarHud* event = nullptr;
};

/// How the car steers the chase camera at the finish; values left unset stay as they are.
struct ChaseShot {
  /// m, in the followed car's frame (x right, y up, z forward).
  std::optional<Vector3> offset = std::nullopt;
  /// s over which the offset eases there; 0 sets it at once.
  float offsetSeconds = 0.0f;
  /// 1/s easing rates of position and rotation.
  std::optional<float> followSpeed = std::nullopt, lookSpeed = std::nullopt;
  /// The scene's light goes under the camera, so the close finish shot stays lit.
  bool carryLight = false;
};

// The race screen's side of the race events, as the player's car sees it, one interface a concern.
// The main race's links are in place for the whole run (they find the screen's parts in the running
// scene, and find nothing where the screen lacks one); null where the game's content is not installed.

/// The warning, the captions and the in-race display.
class CarDisplay {
 public:
  virtual ~CarDisplay() = default;
  /// The over-rev flame picture.
  virtual Image* fireAnim() const = 0;
  /// The engine-stop caption.
  virtual Text* engineStopText() const = 0;
  /// The gear panel, the speedometer and the in-race retry button; null entries are missing.
  virtual std::array<GameObject*, 3> inRaceDisplay() const = 0;
  /// The gear-shift caption: shift up when true, down when false.
  virtual void GearTextAnimater(bool upOrDown) = 0;
  /// The slow-motion finish is running.
  virtual bool isNitroOnline() const = 0;

  static inline CarDisplay* instance = nullptr;
  /// The event race's link, in place like the main one.
  static inline CarDisplay* event = nullptr;
};

/// The oil tank and its gauge.
class CarOil {
 public:
  virtual ~CarOil() = default;
  /// Seconds of driving the tank has had so far.
  virtual void AddOilUsage(float seconds) = 0;
  /// Seconds of driving left in the tank (negative once run dry); null without an oil gauge.
  virtual std::optional<float> oilLeft() const = 0;
  /// The gauge and its more-fuel offer follow the tank.
  virtual void OilProgressShow() = 0;

  static inline CarOil* instance = nullptr;
};

/// The failure panels and the way to the result panel.
class CarPanels {
 public:
  virtual ~CarPanels() = default;
  virtual void ExplodedPanelOpener() = 0;
  virtual void FuelPanelOpener() = 0;
  /// The open failure panel's countdown, from the car's timer.
  virtual void FailureCountdownDisplay(Timer* timer) = 0;
  /// Ends the race display and opens the way to the result panel; true after a win.
  virtual void Complete(bool victoryOrFail) = 0;

  static inline CarPanels* instance = nullptr;
  /// The event race's link, in place like the main one.
  static inline CarPanels* event = nullptr;
};

/// The gear lever and its hint finger.
class CarLever {
 public:
  virtual ~CarLever() = default;
  /// The hint finger shows the way to `gear`.
  virtual void TutorialSignalFinger(int gear) = 0;
  /// The lever goes back to its rest slot (engaging that slot) and forgets its last gear; false
  /// without a lever.
  virtual bool ReturnLeverToRest() = 0;
  /// The hint finger's picture.
  virtual Image* tutorialParmak() const = 0;

  static inline CarLever* instance = nullptr;
  /// The event race's link, in place like the main one.
  static inline CarLever* event = nullptr;
};

/// The chase camera and the prize lines after the finish.
class CarFinish {
 public:
  virtual ~CarFinish() = default;
  virtual void SteerChaseCamera(const ChaseShot& shot) = 0;
  /// The prize line `line` carries, marked passed with its confetti played, unless it has none
  /// or was passed already.
  virtual Component* PassPrizeLine(GameObject& line) = 0;
  /// The prize multiplier of a line PassPrizeLine gave.
  virtual int carpanMiktari(const Component& line) const = 0;

  static inline CarFinish* instance = nullptr;
  /// The event race's link, in place like the main one.
  static inline CarFinish* event = nullptr;
};

/// The nitro and slow-motion finish, as the player's car sees it.
class CarNitro {
 public:
  virtual ~CarNitro() = default;
  /// The car's first movement with the nitro on: the nitro's flames and timer.
  virtual void NitroCloserDelayStarter() = 0;
  /// The car passed a prize line during the slow motion: the panel closes, the camera swings wide.
  virtual void CloseNitroPanel() = 0;
  /// The result sequence; the car runs it as a timed sequence of its own.
  virtual Sequence Delay(bool isVictory) = 0;

  /// The main race screen's nitro panels while they live, else null.
  static inline CarNitro* instance = nullptr;
  /// The event race screen's slow-motion finish, the same way.
  static inline CarNitro* event = nullptr;
};

}  // namespace rl::game
