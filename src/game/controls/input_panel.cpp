#include "game/controls/input_panel.h"

#include "game/controls/lever_race.h"
#include "game/controls/shift_knob.h"
#include "platform/scene/camera.h"
#include "platform/ui/input.h"

#include <cmath>

namespace rl::game {

namespace {
/// Swipes are measured on a plane this far in front of the main camera, world units.
constexpr float kSwipePlaneDistance = 12.0f;
/// World units a swipe must cover to count.
constexpr float kSwipeLength = 0.3f;
/// Pointer axis movement below which a frame is held still.
constexpr float kAxisDeadZone = 0.1f;
constexpr float kRadToDeg = 57.29578f;

/// The pointer's world point on the swipe plane; false without a main camera.
bool SwipePoint(Vector2 screen, Vector3& out) {
  Camera* camera = Camera::main();
  if (!camera) return false;
  out = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, kSwipePlaneDistance));
  return true;
}
}  // namespace

int SwipedGear(float a, int gear, int topGear) {
  const bool odd = gear % 2 != 0;
  if (a >= -157.5f && a < -112.5f) return odd && gear >= 3 ? gear - 1 : gear;                 // down-left
  if (a >= -67.5f && a < -22.5f) return odd && gear < topGear ? gear + 1 : gear;              // down-right
  if (a > 22.5f && a <= 67.5f) return !odd && gear >= 2 && gear < topGear ? gear + 1 : gear;  // up-right
  if (a > 112.5f && a <= 157.5f) return !odd && gear >= 2 ? gear - 1 : gear;                  // up-left
  return gear;
}

void InputPanel::MovePieces() {
  ShiftKnob* knob = ShiftKnob::instance;
  LeverCar* car = knob ? knob->player() : nullptr;
  if (!car) return;
  const int gear = car->currentGear();
  const int next = SwipedGear(swipeAngle, gear, knob->race()->TransmissionUpgrade() + 5);
  SmallCircle* slot = knob->ListSlot(next - 1);
  // A gear the layout has no slot for is out of reach.
  if (next == gear || !slot) return;
  // Set first, so the move finds no change to report.
  car->currentGear() = next;
  knob->MoveThere(slot);
}

void InputPanel::OnPointerDown(PointerEventData& eventData) {
  SwipePoint(eventData.position, startingPoint);
}

void InputPanel::OnDrag(PointerEventData& eventData) {
  if (std::fabs(Input::GetAxisRaw("Mouse X")) <= kAxisDeadZone &&
      std::fabs(Input::GetAxisRaw("Mouse Y")) <= kAxisDeadZone)
    return;
  if (!SwipePoint(eventData.position, lastMousePoint)) return;
  if (glm::distance(startingPoint, lastMousePoint) <= kSwipeLength) return;
  swipeAngle = std::atan2(lastMousePoint.y - startingPoint.y, lastMousePoint.x - startingPoint.x) * kRadToDeg;
  startingPoint = lastMousePoint;
  MovePieces();
}

void InputPanel::OnPointerUp(PointerEventData&) {
  startingPoint = Vector3(0.0f);
  lastMousePoint = Vector3(0.0f);
}

}  // namespace rl::game
