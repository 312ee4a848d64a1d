// HorizontalLayoutGroup: places its active children in a row, left to right, at their own sizes,
// with padding and spacing; the row and each child's height are aligned by childAlignment.
// It lays out every time the canvas is walked (input step, drawing, ForceUpdateCanvases), so
// children added, removed, resized or switched on are placed without being told.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_types.h"

namespace rl {

class HorizontalLayoutGroup : public Component, public ICanvasElement {
 public:
  /// Insets from the group's edges, in canvas units (negative values reach past the edges).
  RectOffset padding;
  /// Gap between neighbouring children, in canvas units (negative values overlap them).
  float spacing = 0.0f;
  /// Where the row sits in the space between the paddings, and where each child sits vertically.
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  /// Places the children now.
  void SetLayoutHorizontal();
  void Rebuild() override { SetLayoutHorizontal(); }
};

}  // namespace rl
