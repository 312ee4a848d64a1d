// Guards the speed of a whole headless race against a fixed reference loop timed in the same run,
// so that the machine's speed and load cancel out: the check fails when races become about twice
// as slow relative to plain computation, and the machine's noise never fails it.
#include "bench/support/game_session.h"

#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace rl::bench {
namespace {

/// The ratio of reference-loop time to race time as measured on each build (medians of five runs
/// on a loaded machine), times 0.6: the race may lose 40 % against the loop before the check fails,
/// which a race twice as slow does and the noise of a busy machine has not.
#ifdef NDEBUG
constexpr double kFloor = 0.6 * 0.97;
#else
constexpr double kFloor = 0.6 * 1.05;
#endif
constexpr int kRounds = 9;

double ThreadSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// This thread's processor time for `work`: time the machine gives to others does not count.
double Seconds(auto&& work) {
  const double start = ThreadSeconds();
  work();
  return ThreadSeconds() - start;
}

/// Fixed work of the race's kind: float arithmetic, branches and scattered reads over a table of a
/// megabyte, so a busy machine's shared caches slow it as they slow the race.
uint64_t ReferenceLoop() {
  std::vector<float> table(1 << 18);
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<float>(i % 97) * 0.01f;
  uint32_t index = 12345;
  float speed = 0.0f;
  uint64_t checksum = 0;
  for (int step = 0; step < 6'000'000; ++step) {
    index = index * 1664525u + 1013904223u;
    const float grip = table[index >> 14];
    speed = speed * 0.999f + (grip > 0.5f ? grip : 0.5f - grip);
    if (speed > 100.0f) speed *= 0.5f;
    checksum += static_cast<uint64_t>(speed * 16.0f);
  }
  return checksum;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define REDLINE_SANITIZED 1
#endif

TEST(RaceSpeed, AWholeRaceKeepsItsPaceAgainstTheReferenceLoop) {
#ifdef REDLINE_SANITIZED
  GTEST_SKIP() << "sanitizers change the race's cost far more than the loop's";
#endif
  GameSession session;
  uint64_t sink = 0;
  double reference = 1e9, race = 1e9;
  // Rounds interleaved, best of each: a busy moment slows one round, not the comparison.
  for (int round = 0; round < kRounds; ++round) {
    reference = std::min(reference, Seconds([&] { sink += ReferenceLoop(); }));
    race = std::min(race, Seconds([&] {
                      session.StartRace(10, 3);
                      ASSERT_GT(session.RunToFinishLine(), 0) << "the car did not reach the finish line";
                    }));
  }
  const double ratio = reference / race;
  RecordProperty("ratio", std::to_string(ratio));
  std::printf("race speed: reference loop %.1f ms, race %.1f ms, ratio %.3f (floor %.3f, checksum %llu)\n",
              reference * 1e3, race * 1e3, ratio, kFloor, static_cast<unsigned long long>(sink % 1000));
  EXPECT_GE(ratio, kFloor) << "a whole race got much slower against the same fixed work";
}

}  // namespace
}  // namespace rl::bench
