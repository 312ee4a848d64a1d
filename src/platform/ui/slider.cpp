/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Direct,
 * normalized and pointer input all end in Set, which clamps, stores, redraws and then notifies.
 * Rebuild redraws as well, so a changed range or direction shows without a new value.
 */
#include "platform/ui/slider.h"

#include "platform/scene/game_object.h"
#include "platform/ui/graphic.h"

#include <cmath>

namespace rl {

float Slider::normalizedValue() const {
  // An empty range has no position to measure, so it reads as the start.
  if (maxValue == minValue) return 0.0f;
  return Mathf::InverseLerp(minValue, maxValue, value_);
}

// With a range of 10 to 20, 0.25 gives 12.5, which Set rounds to 13 when wholeNumbers is on.
void Slider::SetNormalizedValue(float n) {
  SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n)));
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Slider::Set(float v, bool notify) {
  // Ordered here so that a range given backwards (minValue above maxValue) still clamps.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN compares unequal even to itself, so once stored it would count as a change on every call.
  if (std::isnan(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  // Redrawn even when the value is unchanged, and before the listeners run, so they see the new
  // value and anchors.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

// Only the anchors along the slider's axis are written; the other axis keeps its layout. At 0.3, a
// right-to-left fill spans 0.7 to 1 and the handle sits at 0.7.
void Slider::UpdateVisuals() {
  const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    auto* image = fill->gameObject().GetComponent<Image>();
    if (image && image->type == Image::Type::Filled) {
      image->fillAmount = n;
    } else {
      fill->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
      fill->anchorMax[axis] = reversed ? 1.0f : n;
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1.0f - n : n;
    handle->anchorMin[axis] = at;
    handle->anchorMax[axis] = at;
  }
}

void Slider::Rebuild() {
  Selectable::Rebuild();
  UpdateVisuals();
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
  if (!IsInteractable()) return;
  // Measure along the area the fill or handle moves in, else along the slider itself.
  Transform* areaTransform = &transform();
  // The parent is measured, not the fill itself, because the fill's own rectangle changes with the
  // value.
  if (fillRect && fillRect->parent())
    areaTransform = fillRect->parent();
  else if (handleRect && handleRect->parent())
    areaTransform = handleRect->parent();
  RectTransform* area = RectTransform::Of(*areaTransform);
  if (!area) return;
  Vector2 local;
  if (!area->ScreenPointToLocal(eventData.position, local)) return;
  const Rect r = area->rect();
  const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
  const float size = r.size()[axis];
  // An area without extent would divide by zero; the value is left as it is.
  if (size <= 0.0f) return;
  // In an area starting at -50 and 200 long, a local 0 gives 0.25, or 0.75 when reversed.
  // Positions past either end are clamped by SetNormalizedValue.
  float n = (local[axis] - r.min()[axis]) / size;
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // Records the press and shows the pressed state first; SetFromPointer makes its own interactable
  // check.
  Selectable::OnPointerDown(eventData);
  SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  SetFromPointer(eventData);
}

}  // namespace rl
