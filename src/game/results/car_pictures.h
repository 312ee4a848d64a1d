// The offer's car pictures, "BossSprites/Boss" followed by the car index: a large side view of
// each player car in its own paint, so the offer shows the car the player will drive.
#pragma once

namespace rl::game {

/// Registers (or upgrades) the pictures of cars 0..14; pixels are drawn on first use.
void RegisterCarPictures();

}  // namespace rl::game
