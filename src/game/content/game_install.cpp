#include "game/content/game_install.h"

#include "platform/app/engine.h"

namespace rl::game {

void InstallGame(Engine& engine) {
  // The scenes arrive with their subsystems; until then the build list holds one empty scene.
  engine.world().SetBuildList({SceneDef{"Empty", [] {}}});
}

}  // namespace rl::game
