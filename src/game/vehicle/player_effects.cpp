// The emission switches the player's cars work their particle effects through (the effects
// themselves are in player_car.cpp).
#include "game/vehicle/player_effects.h"

#include "platform/render/particle_system.h"

namespace rl::game {

void EmissionSwitch::SetEnabled(bool on) const {
  if (system) system->emission.enabled = on;
}

bool EmissionSwitch::enabled() const {
  return system && system->emission.enabled;
}

}  // namespace rl::game
