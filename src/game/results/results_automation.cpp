/*
 * Builds the results state as JSON from the panels, HUD and player singletons as they stand at the
 * moment of the call, and registers that as a callback with the engine's automation.
 */
#include "game/results/results_automation.h"

#include "game/hud/hud.h"
#include "game/results/result_panels.h"
#include "game/vehicle/player.h"
#include "game/widgets/visibility.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"

#include <nlohmann/json.hpp>

namespace rl::game {

using widgets::Showing;

nlohmann::json ResultsState() {
  const ResultPanels* panels = ResultPanels::instance;
  if (!panels) return nullptr;
  const HUD* hud = HUD::instance;
  nlohmann::json open = nullptr;
  // The offer is tested first because it lies over the result panel: with both showing, `open` is
  // "newCarPanel"; with neither it stays null.
  if (Showing(panels->newCarPanel.get()))
    open = "newCarPanel";
  else if (hud && Showing(hud->victoryPanel.get()))
    open = "victoryPanel";
  return {{"open", open},
          {"isOtherPanelOnComplete", panels->isOtherPanelOnComplete},
          {"newCarIndex", panels->newCarIndex},
          {"levelMoney", Player::instance ? Player::instance->levelMoney : 0},
          {"claimMultiplier", panels->claimMultiplier()},
          {"paidCoins", panels->paidCoins()}};
}

void RegisterResultsAutomation(Engine& engine) {
  engine.automation().AddState("results", [] { return ResultsState(); });
}

}  // namespace rl::game
