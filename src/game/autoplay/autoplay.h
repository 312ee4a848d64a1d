// Autoplay: plays the main race as a good player would, through the real UI. Every touch goes
// down the pointer path a finger takes (EventSystem::InjectPointer, aimed as the script commands
// aim): tap to play, engage and shift with the active drive mode just before the over-rev zone,
// tap the nitro panel through the slow-motion finish, collect on the result panel, and go on to
// the next race. Widgets are looked up by name each time, so a panel the screen does not have
// yet is skipped until it appears.
#pragma once

#include "game/controls/finger_gestures.h"
#include "platform/app/engine.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

#include <string>
#include <vector>

namespace rl::game {

class LevelManager;

/// What the driver saw of one race.
struct AutoplayRace {
  int level = 0;
  int racers = 1;  // the player and the opponents on the grid
  /// 1 for a win; 0 while the player has not crossed the line.
  int place = 0;
  bool won = false;
  /// Coins the race paid (the level money after a win).
  int prize = 0;
  /// Game seconds from the start until the car's z passed the finish line's; negative until then.
  double raceTime = -1.0;
  /// km/h, the fastest the car went before the finish line.
  float topSpeedKmh = 0.0f;
  /// The driver has left the race's end panel (collect, retry or try again).
  bool done = false;
};

class Autoplay : public EngineSystem {
 public:
  /// The driver shifts up as soon as the next gear pulls at least as hard at the car's speed,
  /// and at the latest at this raw engine-speed ratio, or after kOverRevSeconds above
  /// kOverRevRatio: the over-rev warning comes after a second there.
  static constexpr float kShiftUpRatio = 0.9f;
  static constexpr float kOverRevRatio = 0.75f;
  static constexpr double kOverRevSeconds = 0.5;
  /// Below this ratio the gear is too high for the speed (stalls come at −0.65): shift down, and
  /// never shift up into it.
  static constexpr float kShiftDownRatio = -0.45f;
  /// Seconds (unscaled) a panel button is on screen before the driver's tap, as a player reads it.
  static constexpr double kReactionSeconds = 0.35;
  /// Seconds (unscaled) between taps on the nitro panel: ten a second.
  static constexpr double kNitroTapSeconds = 0.1;

  /// Seconds (unscaled) from the finish line to the race's end panel at most: slow motion,
  /// coming to rest and the result sequence take well under half of it.
  static constexpr double kAfterLinePatience = 60.0;

  /// Takes part in `engine`'s frames from now on.
  explicit Autoplay(Engine& engine);
  /// Leaves the frame of its engine when that engine still runs.
  ~Autoplay() override;
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  /// Before the input step: looks at the race and feeds the pointer for this frame.
  void FixedStepsDone(float fixedStepFraction) override;

  /// Races the driver has finished with (left their end panel).
  int racesDone() const { return racesDone_; }
  /// The race under way, or the last one once done.
  const AutoplayRace& race() const { return race_; }
  /// The car passed the finish line kAfterLinePatience ago and the driver is still in the race:
  /// the race did not end at the line, or its end panel never came.
  bool stuckAfterLine() const;
  /// The last finished race as one line: level, place, prize, race time, top speed.
  std::string ResultLine() const;

 private:
  void Observe();
  void Decide();
  enum class Read { Absent, Reading, Tapped };
  /// Taps widget NAME once it has been on screen, usable, for kReactionSeconds.
  Read TapWhenRead(const std::string& name);
  void Shifting();
  bool NitroTapping();
  void FinishRace(int prize);

  Engine& engine_;
  FingerGestures finger_;
  /// The race controller the record belongs to; a new one is a new race (a reloaded scene may
  /// place it where the old one was, so the handle, not the address, tells).
  Ref<LevelManager> raceOf_;
  AutoplayRace race_;
  AutoplayRace last_;
  int racesDone_ = 0;
  double startTime_ = -1.0;
  double crossedAt_ = 0.0;
  /// Game time the engine went over kOverRevRatio in this gear, negative while below.
  double overRevSince_ = -1.0;
  /// The gear asked for and when (unscaled), until the car is in it.
  int pendingGear_ = -1;
  double pendingSince_ = 0.0;
  /// The panel button waited on and since when (unscaled).
  std::string reading_;
  double readingSince_ = 0.0;
  double lastNitroTap_ = -1.0;
};

/// The run's driver for `engine`, installed on the first call and kept until the program ends.
Autoplay& InstallAutoplay(Engine& engine);
/// The driver installed by InstallAutoplay, or null.
Autoplay* InstalledAutoplay();

/// Adds the script command `autoplay on|off` (a script may hand the race to the driver or take
/// it back) and the `autoplay` state (races done, the race under way).
void RegisterAutoplayAutomation(Engine& engine);

}  // namespace rl::game
