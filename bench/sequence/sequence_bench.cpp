// Resuming many suspended timed sequences in one frame, and passing over ones not yet due.
#include "platform/app/engine.h"
#include "platform/scene/scene.h"
#include "platform/sequence/sequence.h"

#include <benchmark/benchmark.h>

namespace rl {
namespace {

constexpr double kFrameDt = 1.0 / 60.0;

class Owner : public Component {};

Sequence Ticker(int* ticks, double seconds) {
  for (;;) {
    co_await WaitForSeconds(seconds);
    ++*ticks;
  }
}

// Sequences spread over owners as a scene spreads them over its objects.
void StartTickers(int count, int* ticks, double seconds) {
  Owner* owner = nullptr;
  for (int i = 0; i < count; ++i) {
    if (i % 10 == 0) owner = GameObject::Create("owner")->AddComponent<Owner>();
    owner->StartSequence(Ticker(ticks, seconds));
  }
}

void BM_ResumeSuspendedSequences(benchmark::State& state) {
  Engine engine;
  int ticks = 0;
  const auto count = static_cast<int>(state.range(0));
  StartTickers(count, &ticks, 0.0);  // each resumes every frame
  SequenceScheduler& sequences = engine.sequences();
  uint64_t frame = sequences.frame();
  double time = 0.0;
  for (auto _ : state) {
    time += kFrameDt;
    sequences.SetClock(++frame, time, time);
    sequences.ResumeDue();
  }
  benchmark::DoNotOptimize(ticks);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ResumeSuspendedSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PassOverWaitingSequences(benchmark::State& state) {
  Engine engine;
  int ticks = 0;
  const auto count = static_cast<int>(state.range(0));
  StartTickers(count, &ticks, 1e9);  // none is due
  SequenceScheduler& sequences = engine.sequences();
  uint64_t frame = sequences.frame();
  double time = 0.0;
  for (auto _ : state) {
    time += kFrameDt;
    sequences.SetClock(++frame, time, time);
    sequences.ResumeDue();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PassOverWaitingSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rl
