// InputPanel: the swipe surface of swipe drive. A diagonal swipe steps the car one gear along the
// zig-zag of the "M" layouts.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/ui/event_system.h"

namespace rl::game {

/// The gear a swipe at `angleDeg` (−180..180, 0 right, 90 up) leads to from `gear` with `topGear`
/// gears; `gear` itself when the swipe changes nothing.
int SwipedGear(float angleDeg, int gear, int topGear);

class InputPanel : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  /// Direction of the last accepted swipe, degrees.
  float swipeAngle = 0.0f;
  /// Where the current swipe began, world space.
  Vector3 startingPoint{0.0f};
  /// The latest pointer position, world space.
  Vector3 lastMousePoint{0.0f};

  /// Turns swipeAngle into a one-gear step.
  void MovePieces();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
};

}  // namespace rl::game
