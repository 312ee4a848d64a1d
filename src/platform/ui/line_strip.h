// LineStrip: a graphic drawn as a polyline through points placed across its rectangle, for the
// charts and guides a picture cannot draw.
#pragma once

#include "platform/ui/graphic.h"

#include <vector>

namespace rl {

class LineStrip : public Graphic {
 public:
  // A line is read, not touched: taps go through to what lies below.
  LineStrip() { raycastTarget = false; }

  /// Points across the rectangle, in order: (0, 0) its lower-left corner, (1, 1) its upper-right.
  std::vector<Vector2> points;
  /// Width of the line in canvas units.
  float thickness = 4.0f;
};

}  // namespace rl
