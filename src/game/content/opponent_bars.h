// The opponents' progress bar ("SliderArea"): a marker riding along the player's progress bar in
// the race screen's top bar, tinted per opponent by the spawner.
#pragma once

namespace rl::game {

/// Registers the "SliderArea" template.
void RegisterOpponentBars();

}  // namespace rl::game
