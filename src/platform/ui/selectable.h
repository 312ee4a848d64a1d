// Selectable: a control that can be switched off (interactable) and shows its state (normal,
// highlighted, pressed, disabled) by tinting its target graphic or by naming an animation state;
// Button: a Selectable with click listeners.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_types.h"

#include <functional>
#include <string>

namespace rl {

/// Tints by state; each multiplies the target graphic's colour.
struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Scales the state colour (values above 1 brighten).
  float colorMultiplier = 1.0f;
};

/// State names an animation transition reports (the names an animator would trigger).
struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string disabledTrigger = "Disabled";
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ICanvasElement {
 public:
  enum class Transition { None, ColorTint, Animation };
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  /// False: the control ignores the pointer and shows its disabled state.
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  AnimationTriggers animationTriggers;
  /// The graphic the tint applies to; the object's own graphic when not set.
  Ref<Graphic> targetGraphic;
  /// Animation transition: called with the state's trigger name each time the state changes.
  std::function<void(const std::string& trigger)> onAnimationTrigger;

  /// Interactable, and no canvas group above it forbids it.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  /// The trigger name of the current state (Animation transition).
  const std::string& currentTrigger() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;
  /// Keeps the shown state in line with `interactable` set by game code during the frame.
  void LateUpdate() override;
  /// The canvas walk refreshes the tint before drawing.
  void Rebuild() override { ApplyTransition(); }

 protected:
  /// Applies the state's tint or trigger; cheap to repeat.
  void ApplyTransition();
  Graphic* Target() const;

  bool pointerInside_ = false;
  bool pointerDown_ = false;

 private:
  SelectionState shownState_ = SelectionState::Normal;
  bool shownOnce_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  /// Called on every click while the button is active and interactable.
  UiEvent<> onClick;
  /// Called before `onClick` on a click of any button: the game's click sound.
  static inline std::function<void()> anyClick;

  void OnPointerClick(PointerEventData& eventData) override;
  /// A click as the pointer would give it (the same checks).
  void Press();
};

}  // namespace rl
