// The headless run: the real game loop at a fixed frame time, no window, silent audio.
#include "app/runs.h"

#include "app/options.h"

#include "game/autoplay/autoplay.h"
#include "platform/app/engine.h"
#include "platform/app/script_runner.h"
#include "platform/time/time.h"

#include <iostream>

namespace rl::app {

namespace {
/// Unscaled seconds a race of the autoplay driver may take, menus and panels included.
constexpr double kAutoplayRaceLimitSeconds = 600.0;
/// Unscaled seconds from the collect to the next race's pre-race screen, an interstitial included.
constexpr double kAutoplaySettleSeconds = 30.0;
}  // namespace

int RunHeadless(const LaunchOptions& options) {
  RunServices services;
  Engine engine;
  if (!InstallServices(engine, options, services)) return 2;
  engine.world().LoadSceneNow(0);
  ScriptRunner runner(engine, options.frameDt, std::cout, std::cerr);
  game::Autoplay* autoplay = options.autoplay ? &game::InstallAutoplay(engine) : nullptr;
  if (autoplay) autoplay->SetPlan(AutoplayPlanOf(options));

  if (!options.scriptPath.empty()) return RunScriptFile(engine, options);

  if (autoplay && options.frames < 0) {
    // One race, played to its result panel and collected.
    const int limit = static_cast<int>(kAutoplayRaceLimitSeconds / options.frameDt);
    for (int frame = 0;
         frame < limit && autoplay->racesDone() == 0 && !autoplay->stuckAfterLine() && !engine.quitRequested(); ++frame)
      runner.RunFrames(1);
    // The collected prize is paid on the way to the next race: play on until that race is set up.
    const int settle = static_cast<int>(kAutoplaySettleSeconds / options.frameDt);
    for (int frame = 0; frame < settle && autoplay->racesDone() > 0 && autoplay->race().done && !engine.quitRequested();
         ++frame)
      runner.RunFrames(1);
    engine.Quit();
    const game::AutoplayRace& race = autoplay->race();
    if (autoplay->stuckAfterLine()) {
      std::cerr << "redline: autoplay: the car passed the finish line after " << race.raceTime << " s";
      if (race.place == 0)
        std::cerr << " and the race did not end there\n";
      else
        std::cerr << " in place " << race.place << ", but no result panel came within "
                  << game::Autoplay::kAfterLinePatience << " s\n";
      return 1;
    }
    if (autoplay->racesDone() == 0) {
      std::cerr << "redline: autoplay: no race finished within " << kAutoplayRaceLimitSeconds << " s\n";
      return 1;
    }
    std::cout << autoplay->ResultLine() << "\n";
    return 0;
  }

  runner.RunFrames(options.frames >= 0 ? options.frames : 60);
  std::cout << "redline: ran " << Time::frameCount << " frames headless (" << Time::timeAsDouble
            << " s of game time)\n";
  engine.Quit();
  return 0;
}

}  // namespace rl::app
