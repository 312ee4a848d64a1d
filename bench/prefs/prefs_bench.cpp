// The profile's costs as the game pays them: a read, a write of a new value (one durable commit)
// and a write of the value already stored (skipped).
#include "platform/prefs/player_prefs.h"

#include <benchmark/benchmark.h>

namespace {

void ProfileRead(benchmark::State& state) {
  rl::ScopedPreferenceStore scope(rl::ScopedPreferenceStore::Kind::TemporaryDirectory);
  for (int i = 0; i < 60; ++i) rl::PlayerPrefs::SetInt("key" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(rl::PlayerPrefs::GetInt("key30"));
}
BENCHMARK(ProfileRead);

void ProfileChangedWrite(benchmark::State& state) {
  rl::ScopedPreferenceStore scope(rl::ScopedPreferenceStore::Kind::TemporaryDirectory);
  int value = 0;
  for (auto _ : state) rl::PlayerPrefs::SetInt("totalCoin", ++value);
}
BENCHMARK(ProfileChangedWrite)->Unit(benchmark::kMicrosecond);

void ProfileUnchangedWrite(benchmark::State& state) {
  rl::ScopedPreferenceStore scope(rl::ScopedPreferenceStore::Kind::TemporaryDirectory);
  rl::PlayerPrefs::SetInt("totalCoin", 100);
  for (auto _ : state) rl::PlayerPrefs::SetInt("totalCoin", 100);
}
BENCHMARK(ProfileUnchangedWrite);

}  // namespace
