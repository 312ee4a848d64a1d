// The pre-race screen's shop button: the shop opens over the race screen, which stops drawing.
#include "game/core/game_manager.h"
#include "game/hud/hud.h"
#include "game/hud/shop_screen.h"
#include "sdk/corvane.h"

namespace rl::game {

void HUD::ShopButtonHandleEvent() {
  GameManager::NewCarReady = 0;
  if (shopButton && shopButton->transform().childCount() > 0)
    shopButton->transform().GetChild(0)->gameObject().SetActive(false);
  ShopScreen* shop = nullptr;
  if (shopObject && shopObject->transform().childCount() > 0)
    shop = shopObject->transform().GetChild(0)->gameObject().GetComponent<ShopScreen>();
  if (shop) shop->SelectCategory(GameManager::SelectedCategoryPage);
  if (shopObject) shopObject->SetActive(true);
  if (auto* canvas = GetComponent<Canvas>()) canvas->SetEnabled(false);
  if (shop) shop->CashTextAnimate();
  Corvane::Event("user_shop_open", GameManager::Level);
}

}  // namespace rl::game
