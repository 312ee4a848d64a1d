#include "platform/ui/input.h"

#include "platform/scene/log.h"

#include <set>
#include <string>

namespace rl {

float Input::GetAxis(std::string_view axisName) {
  if (axisName == "Mouse X") return frame_.delta.x * kAxisPerPixel;
  if (axisName == "Mouse Y") return frame_.delta.y * kAxisPerPixel;
  static std::set<std::string, std::less<>> reported;
  if (!reported.count(axisName)) {
    reported.emplace(axisName);
    LogError("Input: no axis named '" + std::string(axisName) + "' (only \"Mouse X\" and \"Mouse Y\")");
  }
  return 0.0f;
}

bool Input::GetMouseButtonDown(int button) {
  return button == 0 && frame_.pressedThisFrame;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && frame_.held;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && frame_.releasedThisFrame;
}
Vector3 Input::mousePosition() {
  return {frame_.position.x, frame_.position.y, 0.0f};
}

int Input::touchCount() {
  return frame_.held || frame_.releasedThisFrame ? 1 : 0;
}

Touch Input::GetTouch(int index) {
  Touch t;
  if (index != 0 || touchCount() == 0) return t;
  t.position = frame_.position;
  t.deltaPosition = frame_.delta;
  if (frame_.pressedThisFrame)
    t.phase = TouchPhase::Began;
  else if (frame_.releasedThisFrame)
    t.phase = TouchPhase::Ended;
  else if (frame_.delta != Vector2(0.0f))
    t.phase = TouchPhase::Moved;
  else
    t.phase = TouchPhase::Stationary;
  return t;
}

}  // namespace rl
