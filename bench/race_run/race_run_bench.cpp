// Whole races as a headless run plays them: level 10 against one and against three opponents,
// from the scene's load through the tap to play and the autoplay driver's shifts until the car
// crosses the finish line, reported as a multiple of real time; a session of six races with their
// menus and result panels; and the reload of the race scene that starts every next race.
#include "bench/support/game_session.h"

#include "game/vehicle/enemy.h"
#include "platform/scene/object.h"

#include <benchmark/benchmark.h>

namespace {

using namespace rl;
using rl::bench::GameSession;
using rl::bench::kFrameDt;

GameSession& Session() {
  static GameSession session;
  return session;
}

void BM_WholeRaceLevel10(benchmark::State& state) {
  GameSession& g = Session();
  const int asked = static_cast<int>(state.range(0));
  double simulated = 0.0;
  size_t opponents = 0;
  for (auto _ : state) {
    g.StartRace(10, asked);
    g.engine.Frame(kFrameDt);
    opponents = Object::FindObjectsOfType<game::Enemy>().size();
    const int frames = g.RunToFinishLine();
    if (frames == 0) {
      state.SkipWithError("the car did not reach the finish line");
      break;
    }
    simulated += (frames + 1) * kFrameDt;
  }
  state.counters["opponents"] = static_cast<double>(opponents);
  state.counters["race_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
  // Simulated seconds per second of wall time: the multiple of real time.
  state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeRaceLevel10)->ArgName("opponents")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Six races as the autoplay driver plays them: pre-race screen, race, slow-motion finish, result
// panel, collect, and on to the next level.
void BM_AutoplaySessionOfSixRaces(benchmark::State& state) {
  GameSession& g = Session();
  double simulated = 0.0;
  for (auto _ : state) {
    g.StartRace(10, 3);
    const int target = g.autoplay->racesDone() + 6;
    int frames = 0;
    for (; g.autoplay->racesDone() < target && frames < 6 * 600 * 60; ++frames) g.engine.Frame(kFrameDt);
    if (g.autoplay->racesDone() < target) {
      state.SkipWithError("the session did not finish six races");
      break;
    }
    simulated += frames * kFrameDt;
  }
  state.counters["game_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
  state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplaySessionOfSixRaces)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_SceneReload(benchmark::State& state) {
  GameSession& g = Session();
  g.StartRace(10, 3);
  for (auto _ : state) {
    // The scene rebuilt and its first frame run: what a player waits for after "collect".
    g.engine.world().LoadSceneNow(1);
    g.engine.Frame(kFrameDt);
  }
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
