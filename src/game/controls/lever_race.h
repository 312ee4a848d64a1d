// The lever's links to the race it plays in: the car it drives, the race state, the profile
// values it reads, the gear-change report and the pop cue. The main race and the event race each
// bind these to their own car and race controller; the lever's rules stay in one place.
#pragma once

#include <string>

namespace rl::game {

/// The fields and calls of the player's car that the lever uses; the main and the event car carry
/// them under the same names.
class LeverCar {
 public:
  virtual ~LeverCar() = default;
  /// 0 neutral, 1 to 8 a forward gear.
  virtual int& currentGear() = 0;
  /// A shift is in progress: the drive is cut.
  virtual bool& changinGearsAuto() = 0;
  virtual bool& theEngineIsRunning() = 0;
  /// Speed, km/h.
  virtual float KMh() const = 0;
  virtual bool gearSupportStoppedIsActiveLocal() const = 0;
  /// The engine-stall sequence is running.
  virtual bool& isEngineStoppedWorking() = 0;
  /// The overheat countdown is running.
  virtual bool& isEngineBombWorking() = 0;
  /// The start check is pending.
  virtual bool& playerStartCheckWorking() = 0;
  /// The exhaust puff.
  virtual void EgzosFunc() = 0;
  /// Ends every timed sequence of the car (the overheat countdown among them).
  virtual void StopAllTimedSequences() = 0;
  /// Ends the pending start check; its flag stays as it is.
  virtual void CancelStartCheck() = 0;
};

/// What "user_changedGear" carries.
struct GearChangeReport {
  int previousGear = 0;
  double newGear = 0.0;
  /// The speed truncated towards zero, then " KMh" ("87 KMh").
  std::string currentSpeed;

  static GearChangeReport Of(int previousGear, int newGear, float kmh);
};

class LeverRace {
 public:
  virtual ~LeverRace() = default;

  /// The car the lever drives, or null while the race has none.
  virtual LeverCar* car() = 0;
  /// The race state is Normal.
  virtual bool isRunning() const = 0;
  /// The race state is BeforeStart or Normal: slot presses count, the hint finger repeats.
  virtual bool takesInput() const = 0;
  /// The race state becomes Normal: on level 1 the first touch of the lever starts the race.
  virtual void StartByTouch() = 0;

  // Profile values, read and written through the store on every access.
  virtual int DriveMode() const = 0;
  virtual int Level() const = 0;
  virtual int Tutorial() const = 0;
  virtual void SetTutorial(int value) = 0;
  virtual int TransmissionUpgrade() const = 0;

  /// Sends "user_changedGear" with the profile level.
  virtual void SendGearChange(const GearChangeReport& report) = 0;
  /// The pop cue (50 ms, mobile only, with vibration on).
  virtual void VibratePop() = 0;
  /// The clunk of a gear going in.
  virtual void PlayShiftSound() = 0;

  /// The main race scene's links; null until the race side is installed.
  static LeverRace* main() { return main_; }
  static void SetMain(LeverRace* race) { main_ = race; }

 private:
  static inline LeverRace* main_ = nullptr;
};

/// The drive modes of GameManager.DriveMode.
enum DriveModes : int { kDragDrive = 0, kEasyTapDrive = 1, kSwipeDrive = 2, kManualTapDrive = 3 };

}  // namespace rl::game
