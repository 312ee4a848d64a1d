/*
 * Builds JSON snapshots of the nitro panels and registers them as the automation states "nitro"
 * and "hud". Both look up the live panels when they are called, so no pointer to a scene's objects
 * is kept between calls.
 */
#include "game/nitro/nitro_automation.h"

#include "game/hud/hud.h"
#include "game/hud/hud_automation.h"
#include "game/nitro/nitro_panels.h"
#include "game/vehicle/player.h"
#include "game/widgets/visibility.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"

#include <nlohmann/json.hpp>

namespace rl::game {

using widgets::Showing;

nlohmann::json NitroState() {
  const NitroPanels* nitro = NitroPanels::instance;
  if (!nitro) return nullptr;
  const HUD* hud = HUD::instance;
  nlohmann::json offer = nullptr;
  // Free is tested first and wins if both buttons show; with neither showing, the offer stays
  // null.
  if (Showing(nitro->freeGameplayNitroButton))
    offer = "free";
  else if (Showing(nitro->gameplayNitroButton))
    offer = "paid";
  // Two flags share a name: the HUD's isNitroOnline means slow motion, the player's means the
  // car's nitro.
  return {{"oran", nitro->oran},
          {"ilkOran", nitro->ilkOran},
          {"lastNitroTapCount", nitro->lastNitroTapCount},
          {"slowMotion", hud && hud->isNitroOnline},
          {"nitroPanel", Showing(nitro->nitroPanel)},
          {"offer", offer},
          {"offerPending", nitro->offerPending()},
          {"runningNitroTimers", nitro->runningNitroTimers()},
          {"carNitro", Player::instance && Player::instance->isNitroOnline}};
}

void RegisterNitroAutomation(Engine& engine) {
  engine.automation().AddState("nitro", [] { return NitroState(); });
  // The race screen's own values with the needle beside its slow-motion flag.
  engine.automation().AddState("hud", [] {
    nlohmann::json state = HudState();
    // Writing a key into a null JSON value would turn it into an object, so a HUD state that is
    // not an object passes through untouched.
    if (const NitroPanels* nitro = NitroPanels::instance; nitro && state.is_object()) {
      state["oran"] = nitro->oran;
      state["lastNitroTapCount"] = nitro->lastNitroTapCount;
    }
    return state;
  });
}

}  // namespace rl::game
