// Input: the pointer as the common engine's static input class reports it, one frame at a time.
// The event system writes it at the input step of every frame, before any handler runs, so
// pointer handlers and Update() read the same values.
#pragma once

#include "platform/scene/math.h"

#include <optional>
#include <string_view>
#include <vector>

namespace rl {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  /// Screen pixels, origin lower-left, y up.
  Vector2 position{0.0f, 0.0f};
  /// Movement this frame, in pixels.
  Vector2 deltaPosition{0.0f, 0.0f};
  TouchPhase phase = TouchPhase::Began;
};

/// The pointer over one frame: where it ended, how far it moved, and its button.
struct PointerFrame {
  /// Screen pixels, origin lower-left, y up.
  Vector2 position{0.0f, 0.0f};
  /// Movement this frame, in pixels.
  Vector2 delta{0.0f, 0.0f};
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};

/// The keys the game reads, for play without a pointer.
enum class KeyCode { Space, Return, Escape, UpArrow, DownArrow, W, S };

/// The key a script or a help text names ("space", "return", "escape", "up", "down", "w", "s").
std::optional<KeyCode> KeyCodeNamed(std::string_view name);
std::string_view KeyCodeName(KeyCode key);

class Input {
 public:
  /// Pointer movement axes "Mouse X" and "Mouse Y": this frame's movement in screen pixels × 0.1
  /// (right and up positive). Any other name logs an error once and reads 0.
  static float GetAxis(std::string_view axisName);
  /// The same values (the pointer axes are never smoothed).
  static float GetAxisRaw(std::string_view axisName) { return GetAxis(axisName); }

  /// Button 0 is the one pointer (left mouse button or the touch); other buttons read false.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// Pixels, origin lower-left; z is 0.
  static Vector3 mousePosition();
  /// 1 while the pointer is pressed (or released this frame), else 0.
  static int touchCount();
  static Touch GetTouch(int index);

  /// Whether `key` was pressed during this frame (a key held down is pressed once).
  static bool GetKeyDown(KeyCode key);

  /// "Mouse X"/"Mouse Y" axis units per pixel of pointer movement in a frame.
  static constexpr float kAxisPerPixel = 0.1f;

  // --- Written by the event system once per frame ---
  static void SetFrame(const PointerFrame& state) { frame_ = state; }
  static const PointerFrame& frame() { return frame_; }
  static void SetKeysDown(std::vector<KeyCode> keys) { keysDown_ = std::move(keys); }
  static void Reset() {
    frame_ = PointerFrame{};
    keysDown_.clear();
  }

 private:
  static inline PointerFrame frame_;
  static inline std::vector<KeyCode> keysDown_;
};

}  // namespace rl
