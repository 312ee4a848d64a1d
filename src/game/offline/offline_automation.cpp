/*
 * Publishes the start scene's last offline check under the automation state `offline`; the
 * registered callback reads OfflineHUD::lastCheck whenever it is called, so registering before the
 * first check works and a later claim shows up.
 */
#include "game/offline/offline_automation.h"

#include "game/offline/offline_hud.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"

#include <nlohmann/json.hpp>

namespace rl::game {

nlohmann::json OfflineState() {
  if (!OfflineHUD::lastCheck) return nullptr;
  const OfflineCheck& check = *OfflineHUD::lastCheck;
  return {{"hours", check.hours},
          {"rate", check.rate},
          {"kazanilanPara", check.kazanilanPara},
          {"earned", check.earned},
          {"panelShown", check.panelShown},
          {"claimed", check.claimed}};
}

void RegisterOfflineAutomation(Engine& engine) {
  engine.automation().AddState("offline", [] { return OfflineState(); });
}

}  // namespace rl::game
