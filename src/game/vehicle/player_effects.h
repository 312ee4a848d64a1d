// The switches the player's car works its particle effects through.
#pragma once

#include "platform/scene/ref.h"

namespace rl {
class ParticleSystem;
}  // namespace rl

namespace rl::game {

/// Turns one particle system's emission on or off; a switch without a system does nothing.
struct EmissionSwitch {
  Ref<ParticleSystem> system;
  void SetEnabled(bool enabled) const;
  bool enabled() const;
};

}  // namespace rl::game
