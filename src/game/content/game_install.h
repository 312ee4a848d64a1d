// Puts the game into an engine: the scene build list, templates, resources and automation state.
#pragma once

namespace rl {
class Engine;
}

namespace rl::game {

/// Registers everything the game brings; the caller then loads build index 0.
void InstallGame(Engine& engine);

}  // namespace rl::game
