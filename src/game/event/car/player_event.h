// PlayerEvent: the player's car in the event race: the main race's car without its economy and
// failures. No remote tuning and no upgrades (a fixed throttle of 0.8, unscaled gearing, 2,000 kg),
// no oil, no overheat explosion, no failure countdown; hints only while the template asks for them
// and then always by the first levels' rules; the over-rev warning only up to gear 4; the race is
// lost the moment the opponent finishes first.
#pragma once

#include "game/event/car/event_car_links.h"
#include "game/vehicle/player_car.h"

namespace rl::game {

class PlayerEvent : public PlayerCar<RecordVariant::Three, RecordVariant::Three> {
 public:
  static inline PlayerEvent* instance = nullptr;

  /// Whether the car gives shift hints (template value; nothing in the event scene writes it).
  bool tutorialActiveInEvent = true;

  /// Tag of the snow effect, which follows the camera once the race is won.
  static constexpr const char* kSnowTag = "SnowPartic";
  /// The event car's mass, kg, whatever its body record says.
  static constexpr int kMassKg = 2000;
  /// Fixed throttle level.
  static constexpr float kThrottle = 0.8f;
  /// The highest gear the over-rev warning shows in.
  static constexpr int kLastWarnedGear = 4;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;

  /// Throttle, start gear, body, wheels and engine sound.
  void SetValues();
  /// The gear curves and speed tables, unscaled.
  void SetCurveAndLimits();
  /// The opponent finished first: the race ends for the player where the car is.
  void FinishFailed();

 protected:
  CarLinks Links() const override;
  ShiftHintRules HintRules() const override { return {.enabled = tutorialActiveInEvent, .earlyLevels = true}; }
  bool WarnsInGear(int gear) const override { return gear <= kLastWarnedGear; }
  void OnOverRevWarning() override {}
  CarTelemetry Telemetry() const override;
  float EngineSoundTop() const override { return 3.5f; }
  float RestKmh() const override { return 2.0f; }
  bool RestartsEngineStopCaption() const override { return false; }
  /// The snow follows the camera through the slow-motion finish.
  void OnVictory() override;

 private:
  EventCarView screenView_{*this};
};

}  // namespace rl::game
