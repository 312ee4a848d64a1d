/*
 * Answers polling reads from one stored pointer frame and one list of pressed keys, both replaced
 * as a whole through SetFrame and SetKeysDown, so reads between two writes agree. Mouse and touch
 * calls are two views of that same frame. A small table maps keys to names and back.
 */
#include "platform/ui/input.h"

#include "platform/scene/log.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace rl {

float Input::GetAxis(std::string_view axisName) {
  if (axisName == "Mouse X") return frame_.delta.x * kAxisPerPixel;
  if (axisName == "Mouse Y") return frame_.delta.y * kAxisPerPixel;
  // Holds the names already reported, so code polling a wrong axis every frame logs it once;
  // std::less<> lets count() take the string_view without building a string.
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
  // The release frame still counts as a touch, so that GetTouch can report the Ended phase.
  return frame_.held || frame_.releasedThisFrame ? 1 : 0;
}

Touch Input::GetTouch(int index) {
  Touch t;
  if (index != 0 || touchCount() == 0) return t;
  t.position = frame_.position;
  t.deltaPosition = frame_.delta;
  // The press is tested first: a tap that begins and ends within one frame reads as Began, not
  // Ended.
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

namespace {
constexpr std::pair<KeyCode, std::string_view> kKeyNames[] = {
    {KeyCode::Space, "space"}, {KeyCode::Return, "return"},  {KeyCode::Escape, "escape"},
    {KeyCode::UpArrow, "up"},  {KeyCode::DownArrow, "down"}, {KeyCode::W, "w"},
    {KeyCode::S, "s"}};
}  // namespace

std::optional<KeyCode> KeyCodeNamed(std::string_view name) {
  for (const auto& [key, keyName] : kKeyNames)
    if (keyName == name) return key;
  return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
  for (const auto& [code, keyName] : kKeyNames)
    if (code == key) return keyName;
  return "";
}

bool Input::GetKeyDown(KeyCode key) {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

}  // namespace rl
