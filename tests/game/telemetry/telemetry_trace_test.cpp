// The trace keeps a race of any length in the same memory and still spans all of it.
#include "game/telemetry/telemetry_trace.h"

#include <gtest/gtest.h>

namespace rl::game {
namespace {

/// `seconds` of frames at 60 per second, the speed climbing with the time; closed at the end.
TelemetryTrace Race(double seconds) {
  TelemetryTrace trace;
  const int frames = static_cast<int>(seconds * 60.0);
  for (int f = 0; f <= frames; ++f) {
    const float t = static_cast<float>(f) / 60.0f;
    trace.Sample({.timeS = t, .speedKmh = t, .engineRatio = 0.5f, .gear = 1}, f == frames);
  }
  trace.Finish(static_cast<float>(frames) / 60.0f);
  return trace;
}

TEST(TelemetryTrace, AShortRaceKeepsASampleEveryTwentiethOfASecond) {
  const TelemetryTrace trace = Race(10.0);
  ASSERT_EQ(trace.samples().size(), 201u);  // 0, 0.05, ... 10
  EXPECT_FLOAT_EQ(trace.intervalS(), TelemetryTrace::kFirstIntervalS);
  EXPECT_FLOAT_EQ(trace.samples().back().timeS, 10.0f);
}

TEST(TelemetryTrace, AnHourLongRaceStaysInItsBufferAndSpansTheWholeRace) {
  const TelemetryTrace trace = Race(3600.0);
  const auto samples = trace.samples();
  ASSERT_LE(samples.size(), TelemetryTrace::kSampleCapacity);
  EXPECT_GT(samples.size(), TelemetryTrace::kSampleCapacity / 2);
  EXPECT_FLOAT_EQ(samples.front().timeS, 0.0f);
  EXPECT_FLOAT_EQ(samples.back().timeS, 3600.0f);
  // Evenly thinned: no gap is much wider than the interval the buffer ended on.
  for (size_t i = 1; i < samples.size(); ++i) {
    EXPECT_GT(samples[i].timeS, samples[i - 1].timeS);
    EXPECT_LE(samples[i].timeS - samples[i - 1].timeS, trace.intervalS() * 1.01f) << i;
    EXPECT_FLOAT_EQ(samples[i].speedKmh, samples[i].timeS);  // each sample kept whole
  }
}

TEST(TelemetryTrace, ShiftsBeyondItsRoomAreCountedNotKept) {
  TelemetryTrace trace;
  const size_t tries = TelemetryTrace::kShiftCapacity + 10;
  for (size_t i = 0; i < tries; ++i)
    trace.AddShift({.timeS = static_cast<float>(i), .fromGear = 1 + static_cast<int>(i % 2), .toGear = 2});
  EXPECT_EQ(trace.shifts().size(), TelemetryTrace::kShiftCapacity);
  EXPECT_EQ(trace.droppedShifts(), 10u);
  EXPECT_FLOAT_EQ(trace.shifts().back().timeS, static_cast<float>(TelemetryTrace::kShiftCapacity - 1));
}

TEST(TelemetryTrace, TheWinnerIsTheFirstCarAcrossTheLine) {
  TelemetryTrace trace;
  EXPECT_LT(trace.winnerTimeS(), 0.0f);
  trace.SetWinnerTime(11.5f);
  trace.SetWinnerTime(12.0f);
  EXPECT_FLOAT_EQ(trace.winnerTimeS(), 11.5f);
}

}  // namespace
}  // namespace rl::game
