// Runner: moves its object forward, speeding up to one unit per frame.
#pragma once

#include "platform/scene/component.h"

namespace rl::game {

class Runner : public Component {
 public:
  /// Step per frame, world units (deliberately per frame, not per second).
  float speed = 0.01f;
  /// Growth of the step, units per frame per second, until the step reaches 1.
  float acceleration = 1.0f;

  void Update() override;
};

}  // namespace rl::game
