/*
 * Keeps one shop tile in step with the profile and passes its taps on to the shop. Start reads the
 * lock, adds the button and paints the tile; a tap or the end of a draw goes through
 * SelectTheItem, which reads the lock again, stores an owned car as the selection, repaints the
 * tiles and tints the model. StartingProperties paints from isLocked and the selected index
 * without reading the profile, so isLocked must be current before it runs.
 */
#include "game/shop/shop_item.h"

#include "game/core/game_manager.h"
#include "game/shop/shop_hud.h"
#include "game/widgets/visibility.h"
#include "platform/prefs/player_prefs.h"

namespace rl::game {

namespace {

/// How far a pressed tile shrinks.
constexpr float kPressedScale = 0.94f;

}  // namespace

void ShopItem::Start() {
  isLocked = PlayerPrefs::GetInt(CarLockedKey(index)) == 0;
  if (!isLocked && index == GameManager::SelectedCarIndex)
    if (ShopHUD* shop = ShopHUD::instance) shop->ShowOnlyModelOf(*this);
  auto* button = gameObject().AddComponent<Button>();
  button->transition = Selectable::Transition::Animation;
  Ref<Transform> tile = &transform();
  // Any trigger other than the pressed one restores full size, so release and cancel need no case
  // of their own.
  button->onAnimationTrigger = [tile, pressed = button->animationTriggers.pressedTrigger](const std::string& trigger) {
    if (tile) tile->localScale = Vector3(trigger == pressed ? kPressedScale : 1.0f);
  };
  button->onClick.AddListener([self = Ref<ShopItem>(this)] {
    if (self) self->SelectTheItem();
  });
  btnItem = button;
  StartingProperties();
}

void ShopItem::StartingProperties() {
  const bool selected = !isLocked && index == GameManager::SelectedCarIndex;
  if (border) border->color = selected ? Color::White() : passiveColor;
  if (itemIcon) itemIcon->color = isLocked ? Color::Black() : Color::White();
  widgets::Show(lockIcon, isLocked);
}

void ShopItem::SelectTheItem() {
  isLocked = PlayerPrefs::GetInt(CarLockedKey(index)) == 0;
  Color model = Color::Black();
  if (!isLocked) {
    GameManager::SelectedCarIndex = index;
    GameManager::MyCarIndex = index;
    GameManager::SelectedCategoryPage = categoryIndex;
    if (border) border->color = Color::White();
    if (itemIcon) itemIcon->color = Color::White();
    model = Color::White();
  }
  if (ShopHUD* shop = ShopHUD::instance) {
    // All tiles are repainted so that the one selected before loses its white frame.
    for (const Ref<ShopItem>& item : shop->shopItems)
      if (item) item->StartingProperties();
    shop->ShowOnlyModelOf(*this);
  }
  ColourModel(model);
}

void ShopItem::ColourModel(Color color) {
  Renderer* renderer = carMeshRenderer.get();
  if (!renderer) return;
  if (renderer->sharedMaterials.size() > 1) {
    if (ShopHUD* shop = ShopHUD::instance; shop && shop->zevoAbiBossMaterial)
      shop->zevoAbiBossMaterial->SetColor("_Color", color);
    return;
  }
  if (!carMat) return;
  // Built from carMat, which stays unchanged, so a silhouette can turn back to full colour once
  // the car is owned.
  auto own = std::make_shared<Material>(carMat->shader, color, carMat->name);
  own->SetMainTexture(carMat->mainTexture());
  own->SetFloat("_Outline", 0.001f);
  renderer->SetSharedMaterial(std::move(own));
}

Image* ShopItem::tileImage() const {
  return GetComponent<Image>();
}

}  // namespace rl::game
