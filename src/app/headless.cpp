// The headless run: the real game loop at a fixed frame time, no window, silent audio.
#include "app/runs.h"

#include "platform/app/engine.h"
#include "platform/app/script_runner.h"
#include "platform/time/time.h"

#include <fstream>
#include <iostream>

namespace rl::app {

int RunHeadless(const LaunchOptions& options) {
  Engine engine;
  if (!InstallServices(engine, options)) return 2;
  engine.world().LoadSceneNow(0);
  ScriptRunner runner(engine, options.frameDt, std::cout, std::cerr);

  if (!options.scriptPath.empty()) {
    std::ifstream script(options.scriptPath);
    if (!script) {
      std::cerr << "redline: cannot read script '" << options.scriptPath << "'\n";
      return 2;
    }
    int status = runner.Run(script, options.scriptPath);
    engine.Quit();
    return status;
  }

  runner.RunFrames(options.frames >= 0 ? options.frames : 60);
  std::cout << "redline: ran " << Time::frameCount << " frames headless (" << Time::timeAsDouble
            << " s of game time)\n";
  engine.Quit();
  return 0;
}

}  // namespace rl::app
