// TelemetryTrace: one race of the player car in a fixed amount of memory: speed and engine speed
// sampled over the race time, every shift with its grade, the player's and the winner's finish.
//
// The samples are taken at an interval that starts fine and doubles whenever the buffer fills
// (every other sample is dropped then), so however long a race runs the trace spans all of it.
#pragma once

#include "game/telemetry/shift_grade.h"

#include <array>
#include <cstddef>
#include <span>

namespace rl::game {

struct TelemetrySample {
  float timeS = 0.0f;        // race time since the green light
  float speedKmh = 0.0f;
  float engineRatio = 0.0f;  // engine speed: 0 at the gear's band bottom, 1 at its red line
  int gear = 0;              // 0 neutral
};

struct TelemetryShift {
  float timeS = 0.0f;
  float speedKmh = 0.0f;
  int fromGear = 0;
  int toGear = 0;
  float engineRatio = 0.0f;  // raw ratio of the gear left
  ShiftGrade grade = ShiftGrade::Good;
};

class TelemetryTrace {
 public:
  static constexpr size_t kSampleCapacity = 256;
  /// Shifts beyond this many are counted but not kept: a chart cannot show more anyway.
  static constexpr size_t kShiftCapacity = 64;
  /// s between samples while the race is short.
  static constexpr float kFirstIntervalS = 0.05f;

  /// Keeps the reading when the interval has passed since the last sample kept (always the
  /// first one); `closing` keeps it whatever the interval, as the race's last point.
  void Sample(const TelemetrySample& sample, bool closing = false);
  void AddShift(const TelemetryShift& shift);
  /// The player crossed the line at `timeS`.
  void Finish(float timeS) { finishTimeS_ = timeS; }
  /// The race's first car crossed the line at `timeS`; later calls are ignored.
  void SetWinnerTime(float timeS) {
    if (winnerTimeS_ < 0.0f) winnerTimeS_ = timeS;
  }

  std::span<const TelemetrySample> samples() const { return {samples_.data(), sampleCount_}; }
  std::span<const TelemetryShift> shifts() const { return {shifts_.data(), shiftCount_}; }
  size_t droppedShifts() const { return droppedShifts_; }
  float intervalS() const { return intervalS_; }
  bool finished() const { return finishTimeS_ >= 0.0f; }
  /// Negative until the player crosses the line.
  float finishTimeS() const { return finishTimeS_; }
  /// Negative until a car crosses the line.
  float winnerTimeS() const { return winnerTimeS_; }

 private:
  /// Drops every other sample (keeping the first and the newest) and doubles the interval.
  void Thin();

  std::array<TelemetrySample, kSampleCapacity> samples_{};
  size_t sampleCount_ = 0;
  float intervalS_ = kFirstIntervalS;
  std::array<TelemetryShift, kShiftCapacity> shifts_{};
  size_t shiftCount_ = 0;
  size_t droppedShifts_ = 0;
  float finishTimeS_ = -1.0f;
  float winnerTimeS_ = -1.0f;
};

}  // namespace rl::game
