#include "game/telemetry/telemetry_trace.h"

namespace rl::game {

void TelemetryTrace::Sample(const TelemetrySample& sample, bool closing) {
  // A hair under the interval still counts: frame times summed in floats fall just short of it.
  if (sampleCount_ > 0 && !closing && sample.timeS - samples_[sampleCount_ - 1].timeS < intervalS_ * 0.999f) return;
  if (sampleCount_ == kSampleCapacity) Thin();
  samples_[sampleCount_++] = sample;
}

void TelemetryTrace::Thin() {
  // Even positions stay; the newest stays too, so the line still reaches the present.
  const TelemetrySample newest = samples_[sampleCount_ - 1];
  size_t kept = 0;
  for (size_t i = 0; i < sampleCount_; i += 2) samples_[kept++] = samples_[i];
  if (samples_[kept - 1].timeS != newest.timeS) samples_[kept++] = newest;
  sampleCount_ = kept;
  intervalS_ *= 2.0f;
}

void TelemetryTrace::AddShift(const TelemetryShift& shift) {
  if (shiftCount_ == kShiftCapacity) {
    ++droppedShifts_;
    return;
  }
  shifts_[shiftCount_++] = shift;
}

}  // namespace rl::game
