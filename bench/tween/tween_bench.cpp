// Advancing many running tweens by one frame.
#include "platform/app/engine.h"
#include "platform/tween/tween.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace rl {
namespace {

// Starts one tween per float of a vector and times only the tween manager's advance by a frame,
// with no other engine work in the measured loop.
constexpr double kFrameDt = 1.0 / 60.0;

void BM_AdvanceRunningTweens(benchmark::State& state) {
  Engine engine;
  const auto count = static_cast<size_t>(state.range(0));
  // Sized once and never grown, because each tween keeps a raw pointer to its element.
  std::vector<float> values(count, 0.0f);
  for (float& v : values) {
    float* value = &v;
    // Endless yoyo loops keep the full count running however many iterations are measured.
    Tweens::To<float>(
        TweenTarget::Key(value), [value] { return *value; }, [value](float x) { *value = x; }, 1.0f, 1.0f)
        .SetLoops(-1, LoopType::Yoyo);
  }
  TweenManager& tweens = engine.tweens();
  for (auto _ : state) {
    tweens.Advance(kFrameDt, kFrameDt);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}
BENCHMARK(BM_AdvanceRunningTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rl
