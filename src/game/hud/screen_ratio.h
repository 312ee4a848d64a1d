// The canvas reference resolution for a screen's shape, shared by the race screen and the shop.
#pragma once

#include "platform/scene/math.h"

#include <optional>

namespace rl {
class CanvasScaler;
}

namespace rl::game {

/// The reference resolution (width, height) for a screen of ratio height ÷ width; nothing for the
/// tallest screens (2.2 and above), which keep the canvas's own value.
std::optional<Vector2> ReferenceResolutionForRatio(float heightOverWidth);

/// Gives `scaler` the reference resolution of the screen's shape; nothing without a scaler.
void FitCanvasToScreen(CanvasScaler* scaler);

}  // namespace rl::game
