// EventSystem: turns the pointer (mouse and touch alike, one pointer) into events on widgets.
//
// Each frame (input step) the pointer's new samples are played in order. What the pointer hits is
// the topmost raycast target under it (Canvas::RaycastTop); events go to components of that
// object, or of its parents, that implement the handler interfaces below:
//   enter / exit  when the hit object changes, also while the pointer is held and moved (leaf
//                 first, then its parents up to the one both old and new objects share);
//   down          on press, to the nearest object up from the hit that handles it;
//   up            on release, to the object that took the down;
//   click         on release over the same object that took the down;
//   begin drag / drag / end drag  to the nearest drag handler up from the press, once the pointer
//                 has moved pixelDragThreshold from where it was pressed; drag once per moving step
//                 (the release's own movement is none); end drag after the up and click.
// Handlers run only on active, enabled components. Up, click and drag are captured by the
// objects that took the press: they go there wherever the pointer has moved, while enter and
// exit keep following what lies under it.
//
// A control derives from Component and the handler interfaces it needs:
//   class Knob : public Component, public IPointerDownHandler, public IPointerUpHandler {
//     void OnPointerDown(PointerEventData& e) override;  // e.position in pixels,
//     void OnPointerUp(PointerEventData& e) override;    // e.canvasPosition in canvas units
//   };
// and needs a raycast target (an Image or a Text with raycastTarget) on its object or below it.
//
// The window feeds the pointer with InjectPointer once per event or frame; tests and the
// automation commands do the same.
#pragma once

#include "platform/app/engine.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/ui/input.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rl {

class GameObject;
class InputField;

class RectTransform;

/// What a handler is told. Positions are screen pixels (origin lower-left, y up) as the common
/// engine gives them; canvasPosition and canvasDelta are the same in canvas units of the canvas
/// the receiving object lies on, and LocalPosition() gives the pointer in a rectangle's own units.
struct PointerEventData {
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  /// Screen pixels, origin lower-left, y up.
  Vector2 position{0.0f, 0.0f};
  /// Movement since the previous sample, in pixels.
  Vector2 delta{0.0f, 0.0f};
  /// Where the current press began, in pixels.
  Vector2 pressPosition{0.0f, 0.0f};
  /// position ÷ the receiving object's canvas scale factor (canvas units from the screen's
  /// lower-left corner); set for each handler called.
  Vector2 canvasPosition{0.0f, 0.0f};
  /// delta in the same canvas units.
  Vector2 canvasDelta{0.0f, 0.0f};
  InputButton button = InputButton::Left;
  /// The object the pointer is over (the raycast hit), or null.
  GameObject* pointerCurrentRaycast = nullptr;
  /// The object hit when the press began.
  GameObject* pointerPressRaycast = nullptr;
  /// The object that took the press (down handler or click handler), or null.
  GameObject* pointerPress = nullptr;
  /// The object receiving drag events, or null.
  GameObject* pointerDrag = nullptr;
  /// The object the pointer entered last.
  GameObject* pointerEnter = nullptr;
  bool dragging = false;
  /// Still a click if released now.
  bool eligibleForClick = false;
  /// Clicks in a row within 0.3 s of real time.
  int clickCount = 0;

  /// The pointer in `rect`'s local units (relative to its pivot, rotation and scale undone), as
  /// a drag control measures it; false when the rectangle is seen edge-on.
  bool LocalPosition(RectTransform& rect, Vector2& local) const;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

/// Keys an input field understands.
enum class UiKey { Backspace, Return };

class EventSystem : public EngineSystem {
 public:
  /// Takes part in `engine`'s input step from now on, becomes current() and adds the UI
  /// automation commands and state (ui_automation.h). Tests: `Install<EventSystem>()`.
  explicit EventSystem(Engine& engine);
  /// Leaves the frame of its engine when that engine still runs.
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  /// The newest live event system, or null.
  static EventSystem* current() { return current_; }

  // --- Feeding the pointer (window, tests, automation) ---
  /// The pointer is at `screenPosition` (pixels, origin lower-left, y up), pressed or not. Samples
  /// queue up and play in order at the next input step; presses and releases are never merged away.
  void InjectPointer(Vector2 screenPosition, bool down);
  /// The pointer is gone (the mouse left the window, a touch was cancelled): a held press is
  /// released without a click, then the hovered objects are exited. A lifted touch is a release
  /// at its last position first (InjectPointer(position, false)).
  void InjectPointerLeave();
  /// Typed text (UTF-8) for the focused input field.
  void InjectText(const std::string& utf8);
  void InjectKey(UiKey key);
  /// A key of the game pressed: seen by Input::GetKeyDown in the next frame, unless an input
  /// field has the focus, which keeps the keys (Return ends its entry, the rest is typing).
  void InjectKeyDown(KeyCode key);

  // --- State ---
  bool pointerPresent() const { return present_; }
  bool pointerDown() const { return down_; }
  /// Where the pointer is after the samples queued so far (what the next step will see).
  Vector2 pendingPointerPosition() const;
  bool pendingPointerDown() const;
  Vector2 pointerPosition() const { return data_.position; }
  /// The object under the pointer after the last input step, or null.
  GameObject* hoveredObject() const { return hover_.get(); }
  /// Whether the pointer is over a raycast target of a screen canvas.
  bool IsPointerOverGameObject() const { return hover_.get() != nullptr; }
  /// The input field that receives typed text, or null.
  InputField* focusedField() const { return focused_.get(); }
  void SetFocusedField(InputField* field);

  /// Pixels the pointer moves from its press before drag events begin.
  float pixelDragThreshold = 10.0f;

  void ProcessInput() override;
  /// Lays out every canvas once a frame after LateUpdate, drawn or not, so game code reads
  /// placed rectangles in headless runs as it would in the window.
  void Render() override;

 private:
  struct Sample {
    bool present = true;
    Vector2 position{0.0f, 0.0f};
    bool down = false;
  };
  struct Pending {
    enum class Kind { Text, Key, GameKey } kind;
    std::string text;
    UiKey key = UiKey::Backspace;
    KeyCode gameKey = KeyCode::Space;
  };

  void Step(const Sample& sample);
  void UpdateHover(GameObject* hit);
  void ExitAll();
  void Release(GameObject* hit);
  void SetInputSnapshot(const std::vector<Sample>& samples);

  static inline EventSystem* current_ = nullptr;
  Engine* engine_ = nullptr;
  std::vector<Sample> queue_;
  std::vector<Pending> typed_;
  PointerEventData data_;
  bool present_ = false;
  bool down_ = false;
  Ref<GameObject> hover_;
  std::vector<Ref<GameObject>> hovered_;  // hover_ and its parents that were entered, leaf first
  Ref<GameObject> press_, lastPress_, drag_;
  Ref<InputField> focused_;
  float lastClickTime_ = -1.0f;
};

/// The run's event system for `engine`, for the run to keep past the engine (whose objects may still
/// reach it while they are torn down). `seed` (--seed) seeds the UI tweens' scrambles and shakes.
std::unique_ptr<EventSystem> InstallUi(Engine& engine, std::optional<uint64_t> seed);

}  // namespace rl
