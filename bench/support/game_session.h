// The game as a run sets it up, on a fresh profile, for benchmarks that play it: the services, the
// first scene, the autoplay driver, and races started at a chosen level and field size.
#pragma once

#include "app/runs.h"
#include "game/autoplay/autoplay.h"
#include "platform/app/engine.h"
#include "platform/app/launch_options.h"
#include "platform/app/script_runner.h"
#include "platform/scene/world.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace rl::bench {

inline constexpr double kFrameDt = 1.0 / 60.0;

class GameSession {
 public:
  /// `renderer` (or null) draws every frame; it must outlive the session.
  explicit GameSession(EngineSystem* renderer = nullptr) : renderer_(renderer) {
    std::string dir = (std::filesystem::temp_directory_path() / "redline-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) Fail("no temporary profile folder");
    profile_ = dir;
    LaunchOptions options;
    options.headless = renderer == nullptr;
    options.profileDir = profile_.string();
    options.seed = 1;
    if (!app::InstallServices(engine, options, services_)) Fail("the game's services did not start");
    if (renderer_) engine.AddSystem(renderer_);
    engine.world().LoadSceneNow(0);
    runner = std::make_unique<ScriptRunner>(engine, kFrameDt, out_, err_);
    // No boss levels: the field is the one asked for.
    runner->RunLine("remote bossLevelDensity 0");
    runner->RunFrames(2);
    autoplay = &game::InstallAutoplay(engine);
  }
  ~GameSession() {
    if (renderer_) engine.RemoveSystem(renderer_);
    std::error_code ignored;
    std::filesystem::remove_all(profile_, ignored);
  }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Builds the race scene of `level` with `opponents` (1 to 3) on the grid.
  void StartRace(int level, int opponents) {
    std::string counts;
    for (int i = 0; i < 40; ++i) counts += (i ? "|" : "") + std::to_string(opponents);
    runner->RunLine("remote enemyCountInLevel " + counts);
    runner->RunLine("pref level " + std::to_string(level));
    engine.world().LoadSceneNow(1);
  }

  /// Frames until the driver has seen the car cross the line; 0 when it never did in 90 s.
  int RunToFinishLine() {
    int frames = 0;
    // The driver takes up the new race in its first frame; it knows the race time once across.
    do {
      engine.Frame(kFrameDt);
      ++frames;
    } while (autoplay->race().raceTime < 0.0 && frames < 90 * 60);
    return autoplay->race().raceTime < 0.0 ? 0 : frames;
  }

  static void Fail(const std::string& why) {
    std::cerr << "bench: " << why << "\n";
    std::exit(2);
  }

 private:
  EngineSystem* renderer_;
  std::filesystem::path profile_;
  app::RunServices services_;  // outlives the engine, whose objects reach it while torn down
  std::ostringstream out_, err_;

 public:
  Engine engine;
  std::unique_ptr<ScriptRunner> runner;
  game::Autoplay* autoplay = nullptr;
};

}  // namespace rl::bench
