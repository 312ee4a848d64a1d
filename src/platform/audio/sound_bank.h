// The game's sound clips as resources ("Sounds/Victory", "Sounds/Race Countdown", ...), each
// synthesised on first load.
#pragma once

#include <string>
#include <vector>

namespace rl {

/// Registers a loader for every clip of the bank (names in `SoundBankNames`).
void RegisterSoundBank();
std::vector<std::string> SoundBankNames();

}  // namespace rl
