// Materials shared by several objects of the game, one instance each for the whole run.
#pragma once

#include "platform/render/material.h"

#include <memory>

namespace rl::game {

/// The paint of every boss car: its colours come from the car paint atlas (baked_car_models.h), so
/// one tint reaches every boss car at once.
std::shared_ptr<Material> BossCarMaterial();

}  // namespace rl::game
