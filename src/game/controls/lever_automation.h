// The `lever` part of the automation state: the active gear area and its knob.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

/// `area` (name of the active gear area), `slot` (index of the knob's current slot), `gearText`,
/// `lastGear`, `tempGear`, `isOnClick`, `seated` (the knob rests on its slot), `fingerShown` and
/// `fingerAlpha`; null while no knob is active.
nlohmann::json LeverState();

/// Adds the `lever` state to `engine`'s automation.
void InstallLeverAutomation(Engine& engine);

}  // namespace rl::game
