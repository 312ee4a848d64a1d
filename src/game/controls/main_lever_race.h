// The main race scene's side of the lever: the player's car, the race controller's state, the
// profile, the analytics call and the pop cue. The profile, report and cue parts serve the event
// race's lever as well (ProfileLeverRace).
#pragma once

#include "game/controls/lever_race.h"

namespace rl {
class Engine;
}

namespace rl::game {

/// The links both races' levers share: profile values, the gear-change report with the main
/// game's level, the pop cue and the shift sound.
class ProfileLeverRace : public LeverRace {
 public:
  int DriveMode() const override;
  int Level() const override;
  int Tutorial() const override;
  void SetTutorial(int value) override;
  int TransmissionUpgrade() const override;
  void SendGearChange(const GearChangeReport& report) override;
  void VibratePop() override;
  void PlayShiftSound() override;
};

class MainLeverRace final : public ProfileLeverRace {
 public:
  /// Player.instance, while the race has one.
  LeverCar* car() override;
  bool isRunning() const override;
  bool takesInput() const override;
  void StartByTouch() override;
};

/// Makes the main race the lever's race and adds the `lever` automation state.
void InstallControls(Engine& engine);

}  // namespace rl::game
