// The `shop` part of the automation state: open or not, the page, the unlock pool, the draw, the
// selected car and each tile's car and lock.
#pragma once

#include <nlohmann/json.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

/// `open` and `selectedCar` always; the rest once the shop has been opened in this scene.
nlohmann::json ShopState();
void RegisterShopAutomation(Engine& engine);

}  // namespace rl::game
