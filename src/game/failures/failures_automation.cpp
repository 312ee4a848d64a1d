/*
 * Builds a JSON snapshot of the failure panels and the oil bar for the automation. FailuresState
 * finds the panels and the HUD through their static instances, uses Panel for the part both panels
 * share, and only reads from them.
 */
#include "game/failures/failures_automation.h"

#include "game/failures/failure_panels.h"
#include "game/hud/hud.h"
#include "game/widgets/visibility.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"

#include <nlohmann/json.hpp>

namespace rl::game {

namespace {

using widgets::Showing;

nlohmann::json Panel(const Ref<GameObject>& panel, const Ref<Image>& progress, const Ref<Text>& text,
                     const Ref<Button>& tryAgain) {
  // A missing widget gives null, which a reader can tell from a fill of 0 or an empty text.
  return {{"active", Showing(panel)},
          {"fill", progress ? nlohmann::json(progress->fillAmount) : nlohmann::json(nullptr)},
          {"text", text ? nlohmann::json(text->text) : nlohmann::json(nullptr)},
          {"tryAgainButton", Showing(tryAgain)}};
}

}  // namespace

nlohmann::json FailuresState() {
  const FailurePanels* panels = FailurePanels::instance;
  if (!panels) return nullptr;
  const bool explode = Showing(panels->explodePanel);
  const bool fuel = Showing(panels->fuelPanel);
  // If both panels show, "explode" wins. "oil" starts as null, so the key is there even without a
  // HUD.
  nlohmann::json state = {{"open", explode ? nlohmann::json("explode")
                                   : fuel  ? nlohmann::json("fuel")
                                           : nlohmann::json(nullptr)},
                          {"leaving", panels->leaving()},
                          {"explodePanel", Panel(panels->explodePanel, panels->explodeTimeProgress,
                                                 panels->explodeTimeProgressText, panels->explodeTryAgainButton)},
                          {"fuelPanel", Panel(panels->fuelPanel, panels->fuelTimeProgress, panels->fuelTimeProgressText,
                                              panels->fuelTryAgainButton)},
                          {"oil", nullptr}};
  if (const HUD* hud = HUD::instance) {
    state["oil"] = {{"oilTotalTime", hud->oilTotalTime},
                    {"oilUsageTime", hud->oilUsageTime},
                    {"fill", hud->oilProgressBar ? nlohmann::json(hud->oilProgressBar->fillAmount) : nullptr},
                    {"moreFuelButton", Showing(hud->moreFuelButton)}};
  }
  return state;
}

// The lambda captures nothing and looks the instances up at each call, so one registration keeps
// working when a scene reload replaces the panels.
void RegisterFailuresAutomation(Engine& engine) {
  engine.automation().AddState("failures", [] { return FailuresState(); });
}

}  // namespace rl::game
