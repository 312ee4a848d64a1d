// Easing functions: map linear progress 0..1 to eased progress (OutBack overshoots past 1).
#pragma once

#include "platform/tween/animation_curve.h"

#include <memory>

namespace rl {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic,
  InBounce, OutBounce,
  Curve,  // driven by an AnimationCurve over 0..1
};

/// Eased progress for linear progress `t` in 0..1.
float Evaluate(Ease ease, float t);

}  // namespace rl
