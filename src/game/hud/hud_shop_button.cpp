// The pre-race screen's shop button: the shop opens over the race screen, which stops drawing.
#include "game/core/game_manager.h"
#include "game/hud/hud.h"
#include "game/hud/shop_screen.h"
#include "game/widgets/visibility.h"
#include "sdk/corvane.h"

namespace rl::game {

void HUD::ShopButtonHandleEvent() {
  GameManager::NewCarReady = 0;
  if (shopButton && shopButton->transform().childCount() > 0)
    widgets::Show(&shopButton->transform().GetChild(0)->gameObject(), false);
  ShopScreen* shop = nullptr;
  if (shopObject && shopObject->transform().childCount() > 0)
    shop = shopObject->transform().GetChild(0)->gameObject().GetComponent<ShopScreen>();
  if (shop) shop->SelectCategory(GameManager::SelectedCategoryPage);
  widgets::Show(shopObject, true);
  if (auto* canvas = GetComponent<Canvas>()) canvas->SetEnabled(false);
  if (shop) shop->CashTextAnimate();
  Corvane::Event("user_shop_open", GameManager::Level);
}

}  // namespace rl::game
