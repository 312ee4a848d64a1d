/*
 * Works out which of four states a control shows and applies that state as a tint on its target
 * graphic or as a named trigger. Pointer handlers only record whether the pointer is down or
 * inside, then call ApplyTransition, which derives the state afresh from those flags and from
 * IsInteractable. LateUpdate and the canvas rebuild make the same call, so changes to
 * `interactable` or to a group above show without any event.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace rl {

// Walks from this object up to the root, so a group on the control itself counts too. One active
// group that forbids interaction is enough. A disabled group is skipped whole, its
// ignoreParentGroups included.
bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    auto* group = RectTransform::GroupOn(*t);
    if (group && group->isActiveAndEnabled()) {
      if (!group->interactable) return false;
      // Tested after the group's own flag: the group still rules this control, but groups further
      // up no longer do.
      if (group->ignoreParentGroups) break;
    }
  }
  return true;
}

// The order is the precedence: disabled hides a press, and a press hides hovering, so a control
// held while the pointer has left still shows Pressed.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

const std::string& Selectable::currentTrigger() const {
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      return animationTriggers.normalTrigger;
    case SelectionState::Highlighted:
      return animationTriggers.highlightedTrigger;
    case SelectionState::Pressed:
      return animationTriggers.pressedTrigger;
    case SelectionState::Disabled:
      return animationTriggers.disabledTrigger;
  }
  return animationTriggers.normalTrigger;
}

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

// The tint is written on every call, but a trigger is reported only when the state differs from
// the last one shown.
void Selectable::ApplyTransition() {
  const SelectionState state = currentSelectionState();
  if (transition == Transition::ColorTint) {
    if (Graphic* g = Target()) {
      Color c = colors.normalColor;
      if (state == SelectionState::Highlighted) c = colors.highlightedColor;
      if (state == SelectionState::Pressed) c = colors.pressedColor;
      if (state == SelectionState::Disabled) c = colors.disabledColor;
      // The multiplier scales alpha as well: the default disabled alpha of 0.5 with a multiplier
      // of 2 gives 1.
      const float m = colors.colorMultiplier;
      g->tint = {c.r * m, c.g * m, c.b * m, c.a * m};
    }
  } else if (transition == Transition::Animation) {
    // shownOnce_ lets the first Normal state be reported, although shownState_ already starts as
    // Normal.
    if ((!shownOnce_ || state != shownState_) && onAnimationTrigger) onAnimationTrigger(currentTrigger());
  }
  // Recorded even when no callback is set, so one installed later hears nothing until the next
  // change.
  shownState_ = state;
  shownOnce_ = true;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  ApplyTransition();
}

// No interactable check here: a control switched off while held must still drop its press.
void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  ApplyTransition();
}

// Hovering is recorded on a disabled control too, so it shows Highlighted as soon as it is
// switched on under the pointer.
void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyTransition();
}

void Selectable::OnEnable() {
  ApplyTransition();
}

void Selectable::OnDisable() {
  // Forget the pointer, or the control could come back pressed or highlighted.
  pointerDown_ = false;
  pointerInside_ = false;
  if (transition == Transition::ColorTint)
    if (Graphic* g = Target()) g->tint = Color::White();
  // Makes the next enable report its trigger again, even for the same state.
  shownOnce_ = false;
}

void Selectable::LateUpdate() {
  ApplyTransition();
}

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

void Button::Press() {
  // Checked at the moment of the click, so code calling Press directly is held to the same rules
  // as the pointer.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (anyClick) anyClick();
  onClick.Invoke();
}

}  // namespace rl
