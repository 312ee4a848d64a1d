/*
 * Builds a JSON snapshot of the event for automation. EventState first writes the fields that come
 * from the stored profile and the event rules, then adds the lobby's fields if a HUDevent exists.
 * The helpers work out the start button's look and the open panel by inspecting the live scene
 * objects, so the snapshot reports what is on show and changes nothing.
 */
#include "game/event/event_automation.h"

#include "game/core/game_manager.h"
#include "game/event/event_rules.h"
#include "game/event/hud_event.h"
#include "game/widgets/visibility.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/prefs/player_prefs.h"

#include <nlohmann/json.hpp>

namespace rl::game {

namespace {

using widgets::Showing;

/// The index of the sprite the start button's badge shows among its three, or null.
nlohmann::json StartButtonStyle(const HUDevent& hud) {
  const Button* button = hud.startButton.get();
  // The badge is child 1, so the button needs at least two children before GetChild(1) is called.
  if (!button || button->transform().childCount() < 2) return nullptr;
  const Transform& badge = *button->transform().GetChild(1);
  const auto* image = badge.gameObject().GetComponent<Image>();
  if (!image) return nullptr;
  // The badge's sprite is matched against the screen's list, and the position found is reported: a
  // match with the second sprite gives "sprite" 1. The cost object is child 3, so costShown is
  // false when the button has fewer than four children.
  for (size_t i = 0; i < hud.startButtonSprites.size(); ++i)
    if (image->sprite == hud.startButtonSprites[i])
      return {{"sprite", i},
              {"scale", badge.localScale.x},
              {"costShown", button->transform().childCount() > 3 &&
                                button->transform().GetChild(3)->gameObject().activeSelf()}};
  return nullptr;
}

// The order of the tests decides the answer when several panels show at once: with both
// victoryPanel and eventPanel visible, the result is "victoryPanel". Null means none of the four
// is showing.
nlohmann::json OpenPanel(const HUDevent& hud) {
  if (Showing(hud.newCarPanel)) return "newCarPanel";
  if (Showing(hud.victoryPanel)) return "victoryPanel";
  if (Showing(hud.nitroPanel)) return "nitroPanel";
  if (Showing(hud.eventPanel)) return "eventPanel";
  return nullptr;
}

}  // namespace

nlohmann::json EventState() {
  const int level = GameManager::EventLevel;
  // The cast makes the property read its stored int, so the JSON receives a plain number and not
  // the property object.
  nlohmann::json state = {{"InEvent", static_cast<int>(GameManager::InEvent)},
                          {"EventLevel", level},
                          {"isEverEnteredTheEvent", PlayerPrefs::GetInt(event_rules::kEverEnteredKey)},
                          {"stage", event_rules::Stage(level)},
                          {"prizeGroup", event_rules::PrizeGroup(level)},
                          {"prizeCar", event_rules::PrizeCar(event_rules::PrizeGroup(level))}};
  const HUDevent* hud = HUDevent::instance;
  // With no screen the lobby keys are left out altogether, so a reader must tell a missing key
  // from one that is present but null.
  if (!hud) return state;
  state["startButtonStyle"] = StartButtonStyle(*hud);
  state["startButtonInteractable"] = hud->startButton && hud->startButton->interactable;
  // Both branches are wrapped as json because the conditional operator needs a common type for the
  // text and the null.
  state["countdown"] = hud->eventEndTime ? nlohmann::json(hud->eventEndTime->text) : nlohmann::json(nullptr);
  state["open"] = OpenPanel(*hud);
  state["eventJoin_free_money_rw"] = hud->eventJoin_free_money_rw;
  state["eventJoinCost"] = hud->eventJoinCost;
  state["eventCoinReward"] = hud->eventCoinReward;
  state["newCarIndex"] = hud->newCarIndex;
  state["paidCoins"] = hud->paidCoins();
  state["isNitroOnline"] = hud->isNitroOnline;
  return state;
}

void RegisterEventAutomation(Engine& engine) {
  // Registers a function and not a finished snapshot, so the values are those at the moment it is
  // called.
  engine.automation().AddState("event", [] { return EventState(); });
}

}  // namespace rl::game
