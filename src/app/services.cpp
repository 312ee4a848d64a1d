#include "app/runs.h"

#include "game/content/game_install.h"
#include "platform/app/engine.h"
#include "platform/app/script_runner.h"

namespace rl::app {

bool InstallServices(Engine& engine, const LaunchOptions& options) {
  (void)options;
  RegisterCoreAutomation(engine);
  game::InstallGame(engine);
  return true;
}

}  // namespace rl::app
