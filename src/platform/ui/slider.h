// Slider: a value between a minimum and a maximum shown by a fill rectangle and a handle;
// the pointer sets it by pressing or dragging on it while it is interactable.
#pragma once

#include "platform/scene/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace rl {

class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  /// Stretched from the start of its parent to the value (or, when it carries a Filled image,
  /// that image's fill set to the value).
  Ref<RectTransform> fillRect;
  /// Placed at the value along its parent.
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  /// Called with the new value whenever it changes.
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  /// Clamped to min..max (rounded when wholeNumbers); notifies and redraws when it changes.
  void SetValue(float v);
  /// Sets the value without calling onValueChanged.
  void SetValueWithoutNotify(float v);
  /// Where the value lies between min and max, 0..1.
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void Rebuild() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& eventData);
  float value_ = 0.0f;
};

}  // namespace rl
