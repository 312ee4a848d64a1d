// The chart's geometry: a trace turned into points across the plot (0..1 each way), with the
// axes' ranges. Kept apart from the widgets so the mapping reads and tests on its own.
#pragma once

#include "game/telemetry/telemetry_trace.h"
#include "platform/scene/math.h"

#include <optional>
#include <vector>

namespace rl::game {

struct TelemetryPlot {
  /// Engine speed at the top of the plot; the over-rev zone runs from kOverRevRatio up to it.
  static constexpr float kEngineTop = 1.2f;

  float timeSpanS = 1.0f;     // the x axis runs 0..timeSpanS
  float speedTopKmh = 50.0f;  // the speed axis runs 0..speedTopKmh, a multiple of 50
  std::vector<Vector2> speed;
  std::vector<Vector2> engine;
  struct Mark {
    Vector2 at;
    ShiftGrade grade = ShiftGrade::Good;
  };
  std::vector<Mark> shifts;
  /// Where the winner crossed the line, when a car has.
  std::optional<float> winnerX;
};

TelemetryPlot PlotTrace(const TelemetryTrace& trace);

}  // namespace rl::game
