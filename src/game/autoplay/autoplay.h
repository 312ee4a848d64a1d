// Autoplay: plays the main race and the event's races as a good player would, through the real
// UI. Every touch goes down the pointer path a finger takes (EventSystem::InjectPointer, aimed as
// the script commands aim): tap to play, engage and shift with the active drive mode just before
// the over-rev zone, tap the nitro panel through the slow-motion finish, collect on the result
// panel, and go on to the next race. It joins the event while that costs nothing and leaves it
// when the next entry would. Widgets are looked up by name each time, so a panel the screen does
// not have yet is skipped until it appears.
#pragma once

#include "game/controls/finger_gestures.h"
#include "platform/app/engine.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace rl::game {

class Enemy;
class LevelManager;
class Player;
enum class UpgradeType;

/// How the driver spends its coins between races.
enum class AutoplayStrategy {
  Never,                // buys nothing: a plain --autoplay
  EngineFirst,          // the engine to its top, then the transmission, then shop cars
  CheapestFirst,        // whatever costs least: the three upgrades and a shop car
  SaveForTransmission,  // the transmission to its top first, then the engine, then shop cars
};
/// "never", "engine-first", "cheapest-first", "save-for-transmission".
const char* AutoplayStrategyName(AutoplayStrategy strategy);
std::optional<AutoplayStrategy> ParseAutoplayStrategy(std::string_view name);
/// The names above, joined by ", " (for messages).
std::string AutoplayStrategyNames();

/// What the driver does besides racing. The default is today's driver: it buys nothing and
/// never watches a video.
struct AutoplayPlan {
  AutoplayStrategy strategy = AutoplayStrategy::Never;
  /// Chance (0..1) that the driver watches a rewarded video it is offered: triple collect, the
  /// boosted retry, a car on offer, an upgrade offer.
  double adProbability = 0.0;
  /// Seeds the driver's own draws, kept apart from the game's random numbers so that a plan
  /// does not change how the races themselves run.
  uint64_t seed = 0;
};

/// Coins the driver saw come and go, as the game reported them at the moment: what the
/// profile's coins must add up to.
struct AutoplayLedger {
  int64_t prizes = 0;     // level money collected once
  int64_t rewards = 0;    // the extra two thirds of a tripled collect
  int64_t offline = 0;    // offline earnings claimed
  int64_t purchases = 0;  // upgrades and shop cars paid for
  int adsWatched = 0;
  int upgradesBought = 0;  // with coins or a video
  int carsUnlocked = 0;    // shop draws and claimed cars
};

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
  /// Game seconds from the start until the first opponent passed the line; negative while none has.
  double rivalTime = -1.0;
  /// Gear changes up the lever, and times the engine went into the over-rev zone.
  int shifts = 0;
  int overRevs = 0;
  /// The profile as the race started (after the pre-race purchases).
  int64_t coins = 0;
  int engine = 0, transmission = 0, third = 0, car = 0;
  /// Rewarded videos the driver watched from the end of the last race to the end of this one.
  int adsWatched = 0;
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
  /// Seconds (unscaled) the driver waits for a video it asked for to start, and after it ends
  /// for its reward.
  static constexpr double kVideoPatience = 2.0;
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
  /// Event races the driver has left the end panel of.
  int eventRacesDone() const { return eventRacesDone_; }
  /// The race under way, or the last one once done.
  const AutoplayRace& race() const { return race_; }
  /// The last race the driver finished with.
  const AutoplayRace& lastRace() const { return last_; }
  /// The car passed the finish line kAfterLinePatience ago and the driver is still in the race:
  /// the race did not end at the line, or its end panel never came.
  bool stuckAfterLine() const;
  /// The last finished race as one line: level, place, prize, race time, top speed.
  std::string ResultLine() const;

  /// From now on the driver buys and watches videos as `plan` says.
  void SetPlan(const AutoplayPlan& plan);
  const AutoplayPlan& plan() const { return plan_; }
  const AutoplayLedger& ledger() const { return ledger_; }

 private:
  void Observe();
  void Decide();
  /// The event scene: the lobby, the event race's lever and its end panels.
  void DecideEvent();
  void ShiftingEvent();
  enum class Read { Absent, Reading, Tapped };
  /// Taps widget NAME once it has been on screen, usable, for kReactionSeconds.
  Read TapWhenRead(const std::string& name);
  /// The last shift asked for has come, or has had its time.
  bool ShiftSettled(int gear);
  void Shifting();
  bool NitroTapping();
  void FinishRace(int prize);
  /// The strategy's shopping on the pre-race screen; true while it has something to do there.
  bool Buying();
  bool Shopping();
  /// The upgrade the strategy wants next, or none (then maybe a shop car: wantsCar).
  std::optional<UpgradeType> WantedUpgrade(bool& wantsCar) const;
  /// Whether the driver watches the video of offer `name`: decided once per race scene, by the
  /// driver's own dice (no draw at all when the plan watches none).
  bool Offered(const std::string& name);
  /// The tripled collect is paid once the coins have risen by it; a video that never came is given up.
  void CreditTriple();
  void CountGearWork(const Player& player);
  /// Offline earnings on the start screen, claimed as a player would.
  void StartScreen();

  Engine& engine_;
  FingerGestures finger_;
  /// The race controller the record belongs to; a new one is a new race (a reloaded scene may
  /// place it where the old one was, so the handle, not the address, tells).
  Ref<LevelManager> raceOf_;
  AutoplayRace race_;
  AutoplayRace last_;
  int racesDone_ = 0;
  int eventRacesDone_ = 0;
  double startTime_ = -1.0;
  /// The field as the race started: it does not change during a race.
  std::vector<Ref<Enemy>> rivals_;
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

  AutoplayPlan plan_;
  AutoplayLedger ledger_;
  std::mt19937_64 dice_;
  /// Per race scene: each video offer is decided once, the shop visited once.
  std::vector<std::pair<std::string, bool>> offersDecided_;
  bool tripleAsked_ = false;
  double tripleAskedAt_ = 0.0;
  double lastOverlaySeen_ = -1.0;
  int64_t coinsBeforeTriple_ = 0;
  int tripleMoney_ = 0;
  bool shopVisited_ = false;
  bool shopBought_ = false;
  int shopSelectTries_ = 0;
  int adsAtLastRace_ = 0;
  float lastRatio_ = 0.0f;
  int lastGear_ = 0;
};

/// The run's driver for `engine`, installed on the first call and kept until the program ends.
Autoplay& InstallAutoplay(Engine& engine);
/// The driver installed by InstallAutoplay, or null.
Autoplay* InstalledAutoplay();

/// Adds the script command `autoplay on|off` (a script may hand the race to the driver or take
/// it back) and the `autoplay` state (races done, the race under way).
void RegisterAutoplayAutomation(Engine& engine);

}  // namespace rl::game
