/*
 * Reports the race telemetry to the automation as JSON under the name "telemetry". The registered
 * callback reads the live recorder and chart each time it runs, so the answer follows the scene.
 * With no recorder it is null, while a missing chart only turns its two flags false.
 */
#include "game/telemetry/telemetry_automation.h"

#include "game/core/game_manager.h"
#include "game/telemetry/telemetry_chart.h"
#include "game/telemetry/telemetry_recorder.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"

#include <nlohmann/json.hpp>

namespace rl::game {

namespace {

// The trace holds -1 for a finish that has not happened, which becomes null; 0 stays a number.
nlohmann::json TimeOrNull(float s) {
  return s >= 0.0f ? nlohmann::json(s) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json TelemetryState() {
  const TelemetryRecorder* recorder = TelemetryRecorder::instance;
  if (!recorder) return nullptr;
  const TelemetryTrace& trace = recorder->trace();
  nlohmann::json shifts = nlohmann::json::array();
  for (const TelemetryShift& s : trace.shifts())
    shifts.push_back({{"time", s.timeS},
                      {"from", s.fromGear},
                      {"to", s.toGear},
                      {"kmh", s.speedKmh},
                      {"ratio", s.engineRatio},
                      {"colour", ShiftGradeColour(s.grade)}});
  const TelemetryChart* chart = TelemetryChart::instance;
  // activeSelf ignores hidden parents, so the winner's mark counts only while the chart itself is
  // showing.
  return {{"enabled", GameManager::TelemetryChart != 0},
          {"shown", chart && chart->showing()},
          {"winnerMark", chart && chart->showing() && chart->winnerMark && chart->winnerMark->gameObject().activeSelf()},
          {"samples", trace.samples().size()},
          {"intervalS", trace.intervalS()},
          {"finished", trace.finished()},
          {"raceTime", TimeOrNull(trace.finishTimeS())},
          {"winnerTime", TimeOrNull(trace.winnerTimeS())},
          {"shifts", shifts},
          {"droppedShifts", trace.droppedShifts()}};
}

void RegisterTelemetryAutomation(Engine& engine) {
  engine.automation().AddState("telemetry", [] { return TelemetryState(); });
}

}  // namespace rl::game
