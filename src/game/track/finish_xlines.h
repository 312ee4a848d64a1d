// FinishXlines: one prize-multiplier zone after the finish line (an object tagged
// "FinishConfetti"); the winning car reads and marks it as it rolls over.
#pragma once

#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace rl::game {

class FinishXlines : public Component {
 public:
  Ref<ParticleSystem> confetti1;
  Ref<ParticleSystem> confetti2;
  /// The prize multiplier of this zone.
  int carpanMiktari = 0;
  /// Set once the player's car has entered the zone.
  bool isTriggered = false;
};

}  // namespace rl::game
