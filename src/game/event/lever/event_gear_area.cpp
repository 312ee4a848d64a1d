#include "game/event/lever/event_gear_area.h"

#include "game/controls/gear_layouts.h"
#include "game/event/lever/shift_knob_event.h"
#include "platform/scene/game_object.h"

namespace rl::game {

namespace {

SmallCircle* EventSlot(GameObject& go) {
  return go.AddComponent<SmallCircleEvent>();
}

ShiftKnob* EventKnob(GameObject& go) {
  return go.AddComponent<ShiftKnobEvent>();
}

/// The event car keeps the main car's five-gear box: it has no transmission upgrade.
constexpr int kEventGears = 5;

}  // namespace

GameObject* BuildEventGearArea(Transform& parent) {
  GameObject* area =
      BuildPlainGearArea("eventGearArea", parent, kEventGears, {.slot = &EventSlot, .knob = &EventKnob});
  area->SetActive(true);
  return area;
}

}  // namespace rl::game
