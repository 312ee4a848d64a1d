// The event race's installation into the engine: its links and its automation state.
#pragma once

namespace rl {
class Engine;
}

namespace rl::game {

/// Links the event car to the event race's screen for the whole run and makes the automation
/// state follow the event race in its scene.
void InstallEventRace(Engine& engine);

}  // namespace rl::game
