// A whole race as a headless run plays it: level 10 against three opponents, from the scene's
// load through the tap to play and the autoplay driver's shifts until the car crosses the finish
// line, reported as a multiple of real time; and the reload of the race scene that starts every
// next race.
#include "app/runs.h"
#include "game/autoplay/autoplay.h"
#include "game/vehicle/enemy.h"
#include "platform/app/engine.h"
#include "platform/app/launch_options.h"
#include "platform/app/script_runner.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace rl;

constexpr double kFrameDt = 1.0 / 60.0;

/// One game for the whole program, as the headless runner sets it up, on a fresh profile.
struct Game {
  std::filesystem::path profile;
  app::RunServices services;
  Engine engine;
  std::ostringstream out, err;
  std::unique_ptr<ScriptRunner> runner;
  game::Autoplay* autoplay = nullptr;

  Game() {
    std::string dir = (std::filesystem::temp_directory_path() / "redline-bench-XXXXXX").string();
    profile = ::mkdtemp(dir.data());
    LaunchOptions options;
    options.headless = true;
    options.profileDir = profile.string();
    options.seed = 1;
    if (!app::InstallServices(engine, options, services)) {
      std::cerr << "race_run: the game's services did not start\n";
      std::exit(2);
    }
    engine.world().LoadSceneNow(0);
    runner = std::make_unique<ScriptRunner>(engine, kFrameDt, out, err);
    // No boss level on 10: the field is three opponents.
    runner->RunLine("remote bossLevelDensity 0");
    runner->RunFrames(2);
    autoplay = &game::InstallAutoplay(engine);
  }
  ~Game() { std::filesystem::remove_all(profile); }

  static Game& Get() {
    static Game game;
    return game;
  }
};

void BM_WholeRaceLevel10(benchmark::State& state) {
  Game& g = Game::Get();
  double simulated = 0.0;
  size_t opponents = 0;
  for (auto _ : state) {
    g.runner->RunLine("pref level 10");
    g.engine.world().LoadSceneNow(1);
    int frames = 0;
    // The driver takes up the new race in its first frame; it has seen the car cross the line
    // when it knows the race time. 90 s is a race gone wrong.
    do {
      g.engine.Frame(kFrameDt);
      ++frames;
      if (frames == 2) opponents = Object::FindObjectsOfType<game::Enemy>().size();
    } while (g.autoplay->race().raceTime < 0.0 && frames < 90 * 60);
    if (g.autoplay->race().raceTime < 0.0) {
      state.SkipWithError("the car did not reach the finish line");
      break;
    }
    simulated += frames * kFrameDt;
  }
  state.counters["opponents"] = static_cast<double>(opponents);
  state.counters["race_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
  // Simulated seconds per second of wall time: the multiple of real time.
  state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeRaceLevel10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SceneReload(benchmark::State& state) {
  Game& g = Game::Get();
  g.runner->RunLine("pref level 10");
  for (auto _ : state) {
    // The scene rebuilt and its first frame run: what a player waits for after "collect".
    g.engine.world().LoadSceneNow(1);
    g.engine.Frame(kFrameDt);
  }
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
