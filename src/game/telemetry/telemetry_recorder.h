// TelemetryRecorder: watches the player car through the race and keeps its trace. It only reads
// the car and the race controller, late in the frame, so a race runs the same with it or without.
#pragma once

#include "game/telemetry/telemetry_trace.h"
#include "platform/scene/component.h"

namespace rl::game {

class Player;

class TelemetryRecorder : public Component {
 public:
  static inline TelemetryRecorder* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  const TelemetryTrace& trace() const { return trace_; }

  /// One frame of the race: the car's reading at race time `timeS`, a shift when its forward gear
  /// changed, and the finish once `crossed`. Frames after the finish are ignored.
  void Observe(const Player& car, float timeS, bool crossed, bool someoneFinished);

 private:
  TelemetryTrace trace_;
  bool racing_ = false;
  float raceTimeS_ = 0.0f;
  /// The forward gear engaged last (neutral in between does not count), 0 before the first.
  int lastGear_ = 0;
};

}  // namespace rl::game
