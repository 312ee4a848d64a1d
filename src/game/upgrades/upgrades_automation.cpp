/*
 * Builds a JSON snapshot of the upgrades for the automation interface. Levels and maximums come
 * from the profile and the upgrade table, so they are reported even without a panel; prices, looks
 * and button details need the live UpgradePanel. The snapshot only reads game state.
 */
#include "game/upgrades/upgrades_automation.h"

#include "game/core/game_manager.h"
#include "game/upgrades/upgrade_panel.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"

#include <nlohmann/json.hpp>

namespace rl::game {

namespace {

// Null means there is no text object, which keeps it distinct from an object whose text is empty.
nlohmann::json TextOf(const Ref<Text>& text) {
  return text ? nlohmann::json(text->text) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json UpgradesState() {
  const UpgradePanel* panel = UpgradePanel::instance;
  nlohmann::json state = {{"OfflineOrCooler", static_cast<int>(GameManager::OfflineOrCooler)},
                          {"TotalCoin", static_cast<int>(GameManager::TotalCoin)},
                          {"panel", nullptr}};
  for (int i = 0; i < kUpgradeTypeCount; ++i) {
    const auto type = static_cast<UpgradeType>(i);
    const int level = UpgradeLevel(type);
    nlohmann::json entry = {{"level", level}, {"maximum", UpgradeMaximum(type)}, {"look", nullptr}};
    if (panel) {
      // The price is asked of the panel, so without one the key is absent, whereas "look" is
      // present as null.
      entry["price"] = panel->Price(type).At(level);
      // The look is optional and stays null until the panel has one for this type.
      if (std::optional<UpgradeLook> look = panel->look(type)) entry["look"] = UpgradeLookName(*look);
    }
    state[UpgradeTypeName(type)] = entry;
  }
  if (!panel) return state;
  // Both returns name the json type because the lambda's return type is deduced and must agree.
  auto button = [](const Ref<Button>& b, const Ref<Text>& levelText, const Ref<Text>& costText) {
    if (!b) return nlohmann::json(nullptr);
    return nlohmann::json{{"active", b->gameObject().activeInHierarchy()},
                          {"interactable", b->interactable},
                          {"levelText", TextOf(levelText)},
                          {"costText", TextOf(costText)}};
  };
  // Replaces the null set at the start, so a null "panel" tells a reader that no panel exists. The
  // offline and cooler upgrades share one click counter and one advertisement flag.
  state["panel"] = {
      {"rewardAdAfterUpgrade", panel->rewardAdAfterUpgrade},
      {"isUpgradeClicked", panel->isUpgradeClicked},
      {"engineUpgradeInScene", panel->engineUpgradeInScene},
      {"transmissionUpgradeInScene", panel->transmissionUpgradeInScene},
      {"offlineOrCoolerUpgradeInScene", panel->offlineOrCoolerUpgradeInScene},
      {"isEngineFuncAds", panel->isEngineFuncAds},
      {"isTransmissionFuncAds", panel->isTransmissionFuncAds},
      {"isOfflineOrCoolerFuncAds", panel->isOfflineOrCoolerFuncAds},
      {"engineUpgradeButton",
       button(panel->engineUpgradeButton, panel->engineUpgradeLevelText, panel->engineUpgradeCostText)},
      {"transmissionUpgradeButton", button(panel->transmissionUpgradeButton, panel->transmissionUpgradeLevelText,
                                           panel->transmissionUpgradeCostText)},
      {"offlineUpgradeButton",
       button(panel->offlineUpgradeButton, panel->offlineUpgradeLevelText, panel->offlineUpgradeCostText)},
      {"oilUpgradeButton", button(panel->oilUpgradeButton, panel->oilUpgradeLevelText, panel->oilUpgradeCostText)}};
  return state;
}

void RegisterUpgradesAutomation(Engine& engine) {
  // The lambda captures nothing and rebuilds the state on each call, so no panel pointer is kept
  // between queries.
  engine.automation().AddState("upgrades", [] { return UpgradesState(); });
}

}  // namespace rl::game
