// The `ads` automation state: the ad network's part and the game's ad controller.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

/// The game's side: the controller's fields (null while the scene has none), the pacing values
/// in the profile, real time since launch and the interstitials shown with their levels.
nlohmann::json AdManagerState();

/// Replaces the SDK's `ads` state with `network` (the SDK's part) beside the game's side.
void RegisterAdsAutomation(Engine& engine);

}  // namespace rl::game
