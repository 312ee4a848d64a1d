// The `lever` part of the automation state: the active gear area and its knob.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

class ShiftKnob;

/// `area` (name of the active gear area), `slot` (index of the knob's current slot), `gearText`,
/// `lastGear`, `tempGear`, `isOnClick`, `seated` (the knob rests on its slot), `fingerShown` and
/// `fingerAlpha`; null while no knob is active.
nlohmann::json LeverState();
/// The same for `knob` (either race's); null for none.
nlohmann::json LeverState(ShiftKnob* knob);

/// Adds the `lever` state to `engine`'s automation.
void InstallLeverAutomation(Engine& engine);

}  // namespace rl::game
