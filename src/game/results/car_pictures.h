// The car pictures, "BossSprites/Boss" followed by the car index: a large side view of each
// player car drawn from the profile its 3D model is built from, for the new-car offer and the shop.
#pragma once

namespace rl::game {

/// Registers the pictures of cars 0..14 once; pixels are drawn on first use.
void RegisterCarPictures();

}  // namespace rl::game
