/*
 * Builds a JSON snapshot of the lever from the knob's fields and its slot, finger and label, and
 * registers it under a name with the engine's automation. The overload without arguments takes the
 * active knob, and a null knob yields JSON null instead of an object.
 */
#include "game/controls/lever_automation.h"

#include "game/controls/shift_knob.h"
#include "game/controls/small_circle.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/ui/rect_transform.h"

#include <nlohmann/json.hpp>

namespace rl::game {

nlohmann::json LeverState() {
  return LeverState(ShiftKnob::instance);
}

nlohmann::json LeverState(ShiftKnob* knob) {
  if (!knob) return nullptr;
  nlohmann::json state;
  Transform* area = knob->transform().parent();
  state["area"] = area ? area->gameObject().name : "";
  SmallCircle* slot = knob->currentSmallCircle.get();
  state["slot"] = slot ? nlohmann::json(slot->index) : nlohmann::json(nullptr);
  // Exact comparison, so this is false while a tween still carries the knob, and also when there
  // is no slot.
  state["seated"] = slot && RectTransform::Of(slot->transform())->anchoredPosition ==
                                RectTransform::Of(knob->transform())->anchoredPosition;
  state["gearText"] = knob->gearText ? nlohmann::json(knob->gearText->text) : nlohmann::json(nullptr);
  state["lastGear"] = knob->lastGear;
  state["tempGear"] = knob->tempGear;
  state["isOnClick"] = ShiftKnob::isOnClick;
  Image* finger = knob->tutorialParmak.get();
  // A fading finger still counts as shown; the alpha below tells the two apart.
  state["fingerShown"] = finger && finger->gameObject().activeInHierarchy();
  state["fingerAlpha"] = finger ? finger->color.a : 0.0f;
  return state;
}

void InstallLeverAutomation(Engine& engine) {
  engine.automation().AddState("lever", [] { return LeverState(); });
}

}  // namespace rl::game
