// Materials shared by several objects of the game, one instance each for the whole run.
#pragma once

#include "platform/render/material.h"

#include <memory>

namespace rl::game {

/// The body material of every boss car.
std::shared_ptr<Material> BossCarMaterial();

}  // namespace rl::game
