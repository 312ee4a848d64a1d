// MotionBlur: the camera's motion-blur switch. While enabled, each frame keeps `amount` of the
// frame before it (a streak at speed); disabled, frames stand alone.
#pragma once

#include "platform/scene/component.h"

namespace rl {

class MotionBlur : public Component {
 public:
  /// Share of the previous frame kept, 0..0.95.
  float amount = 0.55f;
};

}  // namespace rl
