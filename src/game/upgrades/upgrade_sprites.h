// The upgrade buttons' pictures, drawn by our code and registered in Resources under "Upgrades/...".
#pragma once

#include "platform/ui/graphic.h"

#include <vector>

namespace rl::game {

/// Registers every upgrade picture (again is harmless); the pixels are drawn on first use.
void RegisterUpgradeSprites();

/// `upgradeSprites`: 0 the advertisement offer, 1..4 the unaffordable engine, transmission,
/// offline earning and cooler.
std::vector<Sprite> UpgradeSprites();
/// `offlineOrCoolerSprites`: 0 offline earning, 1 cooler.
std::vector<Sprite> OfflineOrCoolerSprites();
/// The bright icon of `kind` (0 engine, 1 transmission, 2 offline earning, 3 cooler, 4 oil).
Sprite UpgradeIcon(int kind);

}  // namespace rl::game
