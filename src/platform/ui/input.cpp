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

}  // namespace rl
