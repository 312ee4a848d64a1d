// The upgrade panel's four buttons as the race screen places them: engine, transmission, the third
// slot (offline earning or cooler) and oil, which stands in the third slot's place in oil mode.
//
// Each button's children, in order: 0 a frame holding the flash overlay (its first child) and the
// face `...UpgradeInsideColor`; 1 the level text; 2 the price text; 3 the icon; 4 and 5 the
// description and title; 6 the coin icon; 7 (last) the badge whose sprite comes from `upgradeSprites`.
// The third-slot and oil buttons start hidden; their refreshes show the one in use.
#pragma once

namespace rl {
class GameObject;
}

namespace rl::game {

class UpgradePanel;

/// Adds the upgrade panel to `bottomUpgradePanel` (a widget on the race screen's canvas), builds
/// the buttons inside it, fills the panel's widget fields and sprites and binds the clicks.
UpgradePanel& PlaceUpgradeButtons(GameObject& bottomUpgradePanel);

}  // namespace rl::game
