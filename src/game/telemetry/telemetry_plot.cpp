#include "game/telemetry/telemetry_plot.h"

#include <algorithm>
#include <cmath>

namespace rl::game {

namespace {

/// A fraction of an axis, kept inside the plot (and a value that is no number at its bottom).
float Across(float value, float top) {
  const float f = value / top;
  return f > 0.0f ? std::min(f, 1.0f) : 0.0f;
}

}  // namespace

TelemetryPlot PlotTrace(const TelemetryTrace& trace) {
  TelemetryPlot plot;
  const auto samples = trace.samples();
  float end = trace.finished() ? trace.finishTimeS() : (samples.empty() ? 0.0f : samples.back().timeS);
  plot.timeSpanS = std::max(end, 1.0f);
  float fastest = 0.0f;
  for (const TelemetrySample& s : samples) fastest = std::max(fastest, s.speedKmh);
  for (const TelemetryShift& s : trace.shifts()) fastest = std::max(fastest, s.speedKmh);
  // Round numbers on the axis; a top speed read from a broken car still gives a finite axis.
  if (std::isfinite(fastest)) plot.speedTopKmh = std::max(50.0f, std::ceil(fastest / 50.0f) * 50.0f);
  const float span = plot.timeSpanS, top = plot.speedTopKmh;
  for (const TelemetrySample& s : samples) {
    const float x = Across(s.timeS, span);
    plot.speed.push_back({x, Across(s.speedKmh, top)});
    plot.engine.push_back({x, Across(s.engineRatio, TelemetryPlot::kEngineTop)});
  }
  for (const TelemetryShift& s : trace.shifts())
    plot.shifts.push_back({{Across(s.timeS, span), Across(s.speedKmh, top)}, s.grade});
  if (trace.winnerTimeS() >= 0.0f) plot.winnerX = Across(trace.winnerTimeS(), span);
  return plot;
}

}  // namespace rl::game
