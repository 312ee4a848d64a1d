// Player: the player's car in the main race: wheel torque from the engaged gear, speed, the
// engine-speed ratio and rev needle, the engine sound, the balance correction.
//
// The car has no throttle and no brake: in gear it pulls with a fixed throttle that only the
// engine upgrade raises, and the gear lever writes `currentGear`. What it shares with the event
// race's car is in player_car.h; the main race's own failures (the overheat explosion, running
// dry and the failure countdown) live in player_race_events.cpp.
#pragma once

#include "game/vehicle/player_car.h"

#include <functional>

namespace rl::game {

class Player : public PlayerCar<RecordVariant::Two, RecordVariant::Plain> {
 public:
  static inline Player* instance = nullptr;

  /// The burst an upgrade bought before the race plays.
  Ref<ParticleSystem> upgradeParticle;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;

  /// Remote values, third upgrade slot, throttle, start gear, body, wheels and engine sound.
  void SetValues();
  /// Gear curves and speed tables from the engine upgrade (or the try-again boost).
  void SetCurveAndLimits();

  // --- The main race's failures (player_race_events.cpp) ---
  /// The overheat countdown: a flame, then the explosion unless the nitro is on.
  Sequence BombEngineTimer();
  /// Running dry: the car brakes to a stop and the fuel panel opens.
  void FuelOver();

 protected:
  CarLinks Links() const override;
  ShiftHintRules HintRules() const override;
  bool WarnsInGear(int gear) const override;
  void OnOverRevWarning() override;
  CarTelemetry Telemetry() const override;
  float EngineSoundTop() const override { return _sounds.speedOfEngineSound; }
  float RestKmh() const override { return 3.5f; }
  bool RestartsEngineStopCaption() const override { return true; }
  void OnVictory() override {}

 private:
  void FailureCountdownDisplay();
  void RunningDryCheck();
  void Explode();
  /// The camera widens by 18° over `seconds`, then `then` runs.
  void WidenCamera(float seconds, std::function<void()> then);
  /// The body stops in the physics, the camera narrows back and the failure countdown starts.
  void FreezeForFailurePanel();
  /// The failure panel's countdown starts from "explodedPanelTimerSecond".
  void StartFailureCountdown();
};

}  // namespace rl::game
