// The coins that fly from a prize to the coin counter, shared by the race and event screens.
#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace rl {
class AnimationCurve;
class RectTransform;
class Transform;
}  // namespace rl

namespace rl::game {

/// Flies `count` copies of `coin` under `parent`: each bursts out of `start` over 1 s, eased by
/// `burst`, then darts to `target` and is gone. Nothing without a coin or a start.
void FlyCoins(const Template& coin, RectTransform* start, Ref<RectTransform> target, const AnimationCurve& burst,
              Transform& parent, int count);

}  // namespace rl::game
