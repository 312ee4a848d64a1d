/*
 * Chooses the canvas reference resolution from the screen's height divided by its width. The
 * limits rise, so the first match wins: 1920 / 1080 is about 1.78 and gives 1404 by 2496.
 */
#include "game/hud/screen_ratio.h"

#include "platform/scene/screen.h"
#include "platform/ui/canvas.h"

namespace rl::game {

std::optional<Vector2> ReferenceResolutionForRatio(float heightOverWidth) {
  const float r = heightOverWidth;
  if (r < 1.35f) return Vector2(2048.0f, 2732.0f);
  if (r < 1.62f) return Vector2(1920.0f, 3072.0f);
  if (r < 1.8f) return Vector2(1404.0f, 2496.0f);
  if (r < 2.2f) return Vector2(1242.0f, 2688.0f);
  return std::nullopt;
}

void FitCanvasToScreen(CanvasScaler* scaler) {
  if (!scaler) return;
  // Whole-number division would turn 1920 / 1080 into 1.
  const float ratio = static_cast<float>(Screen::height) / static_cast<float>(Screen::width);
  if (std::optional<Vector2> resolution = ReferenceResolutionForRatio(ratio)) scaler->referenceResolution = *resolution;
}

}  // namespace rl::game
