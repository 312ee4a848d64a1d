/*
 * Publishes values of the live race HUD to the automation layer as one JSON object. Registration
 * stores a callback, so each read looks up the current HUD again and gives JSON null when there is
 * none.
 */
#include "game/hud/hud_automation.h"

#include "game/hud/hud.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"

#include <nlohmann/json.hpp>

namespace rl::game {

nlohmann::json HudState() {
  const HUD* hud = HUD::instance;
  if (!hud) return nullptr;
  const GameObject* gear = hud->selectedGear();
  // Without a canvas scaler the resolution is reported as zero, so the key is still present.
  Vector2 resolution = hud->canvasScaler ? hud->canvasScaler->referenceResolution : Vector2(0.0f);
  return {{"cameraOffset", hud->cameraOffset},
          {"coefficientOfSpeed", hud->coefficientOfSpeed},
          {"oilSystemActive", hud->oilSystemActive},
          {"oilTotalTime", hud->oilTotalTime},
          {"oilUsageTime", hud->oilUsageTime},
          {"isNitroOnline", hud->isNitroOnline},
          {"santaEventActive", hud->santaEventActive},
          {"selectedGear", gear ? nlohmann::json(gear->name) : nlohmann::json(nullptr)},
          {"referenceResolution", {resolution.x, resolution.y}}};
}

void RegisterHudAutomation(Engine& engine) {
  engine.automation().AddState("hud", [] { return HudState(); });
}

}  // namespace rl::game
