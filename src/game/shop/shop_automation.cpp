/*
 * Describes the shop as one JSON object for the engine's automation, reading the live ShopHUD, its
 * tiles and GameManager without changing them. The two keys that need no shop are filled first,
 * and the rest follow only when an instance exists.
 */
#include "game/shop/shop_automation.h"

#include "game/core/game_manager.h"
#include "game/shop/shop_hud.h"
#include "game/shop/shop_item.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"

namespace rl::game {

namespace {

// Null stands for a missing image or button, so it stays distinct from false, a button that is
// there but switched off.
nlohmann::json Interactable(const Ref<Image>& image) {
  const Button* button = image ? image->GetComponent<Button>() : nullptr;
  return button ? nlohmann::json(button->interactable) : nlohmann::json(nullptr);
}

nlohmann::json ShownPage(const ShopHUD& shop) {
  const Ref<GameObject> pages[] = {shop.rarePanel, shop.epicPanel, shop.uniqPanel};
  // activeSelf ignores the parents, so the page is reported even while the whole shop is hidden.
  for (int i = 0; i < 3; ++i)
    if (pages[i] && pages[i]->activeSelf()) return i;
  return nullptr;
}

}  // namespace

nlohmann::json ShopState() {
  const ShopHUD* shop = ShopHUD::instance;
  nlohmann::json state = {{"open", shop && shop->gameObject().activeInHierarchy()},
                          {"selectedCar", static_cast<int>(GameManager::SelectedCarIndex)}};
  if (!shop) return state;
  nlohmann::json pool = nlohmann::json::array(), tiles = nlohmann::json::array();
  for (const Ref<ShopItem>& item : shop->tempShopList)
    if (item) pool.push_back(item->index);
  nlohmann::json shownModel = nullptr;
  for (const Ref<ShopItem>& item : shop->shopItems) {
    if (!item) continue;
    tiles.push_back({{"car", item->index}, {"page", item->categoryIndex}, {"locked", item->isLocked}});
    // ShowOnlyModelOf leaves one model active; were several active, the last tile in order would
    // win.
    if (item->carMesh && item->carMesh->activeSelf()) shownModel = item->index;
  }
  state["page"] = ShownPage(*shop);
  state["pool"] = pool;
  state["drawRunning"] = shop->drawRunning();
  // Outside a draw this is null rather than the -1 of drawnCar().
  state["drawnCar"] = shop->drawRunning() ? nlohmann::json(shop->drawnCar()) : nlohmann::json(nullptr);
  state["rareCost"] = shop->rareCost;
  state["watchAdGainCash"] = shop->watchAdGainCash;
  state["randomButtonInteractable"] = Interactable(shop->rareRandomBuyButton);
  state["shownModel"] = shownModel;
  if (shop->zevoAbiBossMaterial) {
    const Color c = shop->zevoAbiBossMaterial->color();
    state["bossMaterialColor"] = {c.r, c.g, c.b, c.a};
  }
  state["tiles"] = tiles;
  return state;
}

void RegisterShopAutomation(Engine& engine) {
  engine.automation().AddState("shop", [] { return ShopState(); });
}

}  // namespace rl::game
