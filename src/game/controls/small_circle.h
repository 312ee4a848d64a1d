// SmallCircle: one gear slot of the lever: a gear (index 1 to 8), the starting neutral slot (0)
// or a waypoint of the neutral lane (any other index).
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/event_system.h"

#include <vector>

namespace rl::game {

class ShiftKnob;

class SmallCircle : public Component, public IPointerDownHandler, public IPointerEnterHandler, public IDragHandler {
 public:
  int index = 0;
  /// The slots the knob may be dragged to straight from this one (the gate's edges).
  std::vector<Ref<SmallCircle>> gidilebilecekYollar;

  /// Manual tap drive: steps the car one gear at a time towards this slot, 0.11 s apart.
  Sequence VitesWithDelay();

  /// Tap drive: a press moves the knob here (gated by the race state); in easy tap drive a press on
  /// a lane waypoint goes to the nearest gear slot instead.
  void OnPointerDown(PointerEventData& eventData) override;
  /// Drag drive: a held knob dragged onto a neighbouring slot moves here.
  void OnPointerEnter(PointerEventData& eventData) override;
  /// Taken so a drag begun on a slot stays with it; it does nothing.
  void OnDrag(PointerEventData& eventData) override;

  bool Leads(const SmallCircle& other) const;
  /// The knob of this slot's lever.
  virtual ShiftKnob* knob() const;
  /// Engages no gear: neither a gear slot nor the starting neutral slot.
  bool IsLaneWaypoint() const;
};

}  // namespace rl::game
