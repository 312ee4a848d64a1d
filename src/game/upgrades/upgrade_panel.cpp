/*
 * Runs the upgrade buttons along two paths, refresh and click, both working through SlotOf, which
 * gathers one button's widgets, profile level and scene state by reference. Refresh prices the
 * current level, has ChooseUpgradeLook pick a look, applies the level to the car and paints the
 * look. Click either requests an advertisement or spends coins, raises the level and refreshes the
 * buttons once the colour tween ends. The pulses share isUpgradeClicked as their stop flag.
 * SetValues has to run before a refresh for remote prices to count; until then the header's
 * defaults apply.
 */
#include "game/upgrades/upgrade_panel.h"

#include "game/ads/ad_manager.h"
#include "game/ads/ad_screens.h"
#include "game/core/game_manager.h"
#include "game/localization/localization_manager.h"
#include "game/presentation/vibration.h"
#include "game/upgrades/upgrades_automation.h"
#include "game/vehicle/car_links.h"
#include "game/vehicle/player.h"
#include "platform/app/engine.h"
#include "platform/render/particle_system.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "sdk/corvane.h"
#include "sdk/params.h"
#include "sdk/remote_config.h"

#include <string>

namespace rl::game {

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
/// The face's colour while a purchase lands.
constexpr Color kPurchaseColor{0.74f, 0.38f, 1.0f, 1.0f};

/// The flash overlay of a face: the first child of the face's parent.
Image* FlashOverlay(const Image& face) {
  // Depends on the button's build order: the overlay sits before the face under the same frame.
  // Callers must handle null, which comes back for a face without a parent or a first child
  // without an Image.
  Transform* parent = face.transform().parent();
  if (!parent || parent->childCount() == 0) return nullptr;
  return parent->GetChild(0)->gameObject().GetComponent<Image>();
}

/// The overlay at full size and white, then growing to `scale` and fading out; the fade's tween.
Tween& Flash(Image& overlay, float scale, float scaleS, float fadeS) {
  // Reset first, since an earlier flash leaves the overlay enlarged and transparent.
  overlay.transform().localScale = Vector3(1.0f);
  overlay.color = Color::White();
  UiTweens::Scale(overlay.transform(), scale, scaleS);
  return UiTweens::Fade(overlay, 0.0f, fadeS);
}

void SetLine(Text* text, int line) {
  if (!text || !LocalizationManager::instance) return;
  if (std::optional<std::string> s = LocalizationManager::instance->LocalText(line)) text->text = *s;
}

Text* ChildText(Transform& parent, int index) {
  if (index >= parent.childCount()) return nullptr;
  return parent.GetChild(index)->gameObject().GetComponent<Text>();
}

}  // namespace

void UpgradePanel::Awake() {
  instance = this;
  if (Engine* engine = Engine::CurrentOrNull()) RegisterUpgradesAutomation(*engine);
}

void UpgradePanel::Start() {
  // A watched upgrade video pays through the screen's hooks; the panel is the one that refreshes.
  if (HudAdHooks* hooks = HudAdHooks::instance) {
    // The callback holds a Ref and checks it, so a hook called after this panel is gone does
    // nothing.
    hooks->ShowAllUpgrades = [self = Ref<UpgradePanel>(this)] {
      if (self) self->ShowAllUpgrades();
    };
  }
}

void UpgradePanel::OnDestroy() {
  // A newer panel may already have claimed the pointer in its Awake; clearing it then would lose
  // the live one.
  if (instance == this) instance = nullptr;
}

void UpgradePanel::SetValues() {
  const RemoteConfig& remote = RemoteConfig::GetInstance();
  coefficientOfSpeedCost = remote.GetInt("coefficientOfSpeedCost", 20);
  coefficientOfGearBoxCost = remote.GetInt("coefficientOfGearBoxCost", 500);
  // Keys are matched by spelling, so the single f in "Ofline" must stay in step with the remote
  // side.
  coefficientOfOflineEarningCost = remote.GetInt("coefficientOfOflineEarningCost", 50);
  coefficientOfCoolerUpgradeCost = remote.GetInt("coefficientOfCoolerUpgradeCost", 120);
  coefficientOfOilUpgradeCost = remote.GetInt("coefficientOfOilUpgradeCost", 250);
  baseOfSpeedCost = remote.GetInt("baseOfSpeedCost", 50);
  baseOfGearBoxCost = remote.GetInt("baseOfGearBoxCost", 550);
  baseOfOfflineEarningCost = remote.GetInt("baseOfOfflineEarningCost", 50);
  baseOfCoolerUpgradeCost = remote.GetInt("baseOfCoolerUpgradeCost", 200);
  baseOfOilUpgradeCost = remote.GetInt("baseOfOilUpgradeCost", 200);
  engineBombTimeLocal = remote.GetFloat("engineBombTime", 3.0f);
  engineCoolerUpgradeIncreaseAmountLocal = remote.GetFloat("engineCoolerUpgradeIncreaseAmount", 0.25f);
  rewardAdAfterUpgrade = remote.GetBool("rewardAdAfterUpgrade", true);
}

UpgradePrice UpgradePanel::Price(UpgradeType type) const {
  switch (type) {
    case UpgradeType::Engine:
      return {baseOfSpeedCost, coefficientOfSpeedCost};
    case UpgradeType::Transmission:
      return {baseOfGearBoxCost, coefficientOfGearBoxCost};
    case UpgradeType::OfflineEarning:
      return {baseOfOfflineEarningCost, coefficientOfOflineEarningCost};
    case UpgradeType::Cooler:
      return {baseOfCoolerUpgradeCost, coefficientOfCoolerUpgradeCost};
    case UpgradeType::Oil:
      return {baseOfOilUpgradeCost, coefficientOfOilUpgradeCost};
  }
  return {};
}

// Slot holds references, so writing slot.level, slot.inScene or slot.funcAds changes the profile
// or the panel itself. A Slot must not outlive the panel, which is why the tween callbacks capture
// Refs instead.
UpgradePanel::Slot UpgradePanel::SlotOf(UpgradeType type) {
  switch (type) {
    case UpgradeType::Engine:
      return {type,
              UpgradeLevel(type),
              engineUpgradeButton,
              engineUpgradeInsideColor,
              engineUpgradeLevelText,
              engineUpgradeCostText,
              engineUpgradeCoinIcon,
              engineUpgradeInScene,
              isEngineFuncAds};
    case UpgradeType::Transmission:
      return {type,
              UpgradeLevel(type),
              transmissionUpgradeButton,
              transmissionUpgradeInsideColor,
              transmissionUpgradeLevelText,
              transmissionUpgradeCostText,
              transmissionUpgradeCoinIcon,
              transmissionUpgradeInScene,
              isTransmissionFuncAds};
    // One button serves both, so the widgets, click count and offer flag are common; the type and
    // level differ.
    case UpgradeType::OfflineEarning:
    case UpgradeType::Cooler:
      return {type,
              UpgradeLevel(type),
              offlineUpgradeButton,
              offlineUpgradeInsideColor,
              offlineUpgradeLevelText,
              offlineUpgradeCostText,
              offlineUpgradeCoinIcon,
              offlineOrCoolerUpgradeInScene,
              isOfflineOrCoolerFuncAds};
    case UpgradeType::Oil:
      break;
  }
  // Oil has its own widgets but shares the third slot's click count and offer flag. It stands
  // after the switch because a struct of references has no empty value to fall back on.
  return {UpgradeType::Oil,        UpgradeLevel(UpgradeType::Oil),
          oilUpgradeButton,        oilUpgradeInsideColor,
          oilUpgradeLevelText,     oilUpgradeCostText,
          oilUpgradeCoinIcon,      offlineOrCoolerUpgradeInScene,
          isOfflineOrCoolerFuncAds};
}

// [Refreshing a button]

void UpgradePanel::ShowEngineUpgrade() {
  Refresh(UpgradeType::Engine);
}

void UpgradePanel::ShowTransmissionUpgrade() {
  Refresh(UpgradeType::Transmission);
}

void UpgradePanel::ShowThirdUpgrade() {
  switch (GameManager::OfflineOrCooler) {
    case 0:
      ShowOfflineEarning();
      break;
    case 1:
      ShowCoolerUpgrade();
      break;
    case 2:
      ShowOilUpgrade();
      break;
    default:
      break;
  }
}

void UpgradePanel::ShowOfflineEarning() {
  // This does not loop: ShowThirdUpgrade calls the method whose mode matches, so in mode 1 this
  // goes on to ShowCoolerUpgrade, which passes its own check. An unknown mode refreshes nothing.
  if (GameManager::OfflineOrCooler != 0) return ShowThirdUpgrade();
  // The face goes first because Refresh may then replace the badge sprite it sets.
  ShowThirdSlotFace(UpgradeType::OfflineEarning);
  Refresh(UpgradeType::OfflineEarning);
}

void UpgradePanel::ShowCoolerUpgrade() {
  if (GameManager::OfflineOrCooler != 1) return ShowThirdUpgrade();
  ShowThirdSlotFace(UpgradeType::Cooler);
  Refresh(UpgradeType::Cooler);
}

void UpgradePanel::ShowOilUpgrade() {
  if (GameManager::OfflineOrCooler != 2) return ShowThirdUpgrade();
  if (oilUpgradeButton) oilUpgradeButton->gameObject().SetActive(true);
  Refresh(UpgradeType::Oil);
}

void UpgradePanel::ShowAllUpgrades() {
  ShowEngineUpgrade();
  ShowTransmissionUpgrade();
  ShowThirdUpgrade();
  if (Player* player = Player::instance; player && player->upgradeParticle) player->upgradeParticle->Play();
}

void UpgradePanel::ShowThirdSlotFace(UpgradeType type) {
  if (!offlineUpgradeButton) return;
  const bool cooler = type == UpgradeType::Cooler;
  Transform& button = offlineUpgradeButton->transform();
  offlineUpgradeButton->gameObject().SetActive(true);
  const size_t kind = cooler ? 1 : 0;
  // The icon, and the corner badge the affordable look keeps: both name the upgrade sold. The
  // locked and offer looks set the badge after this.
  if (offlineOrCoolerSprites.size() > kind)
    for (int child : {3, button.childCount() - 1}) {
      // With the eight children PlaceUpgradeButtons makes, the loop visits 3 and 7; a button with
      // fewer skips what it lacks, and an empty one gives -1.
      if (child < 0 || child >= button.childCount()) continue;
      if (Image* image = button.GetChild(child)->gameObject().GetComponent<Image>())
        image->sprite = offlineOrCoolerSprites[kind];
    }
  SetLine(ChildText(button, 5), cooler ? 57 : 55);
  SetLine(ChildText(button, 4), cooler ? 58 : 56);
}

void UpgradePanel::Refresh(UpgradeType type) {
  Slot slot = SlotOf(type);
  const int level = slot.level;
  const int price = Price(type).At(level);
  const bool affordable = GameManager::TotalCoin >= price;
  const UpgradeLook look = ChooseUpgradeLook(level >= UpgradeMaximum(type), affordable, slot.inScene, slot.funcAds);
  // Written before the look is painted, so Maxed and AdvertisementOffer can overwrite it with
  // their words.
  if (slot.costText) slot.costText->text = std::to_string(price);
  // The offer starts its own pulse.
  if (GameManager::LevelStatus == 0 && affordable && look != UpgradeLook::AdvertisementOffer &&
      UpgradePulses(type, level) && slot.inside)
    UpgradeButtonSignalFunc(*slot.inside);
  // Runs on every refresh, bought or not, so the steps in ApplyToCar have to set values rather
  // than add to them.
  ApplyToCar(type, level);
  looks_[static_cast<int>(type)] = look;
  ShowLook(slot, look, level, price);
}

void UpgradePanel::ApplyToCar(UpgradeType type, int level) {
  Player* player = Player::instance;
  switch (type) {
    case UpgradeType::Engine:
      if (!player) return;
      player->SetCurveAndLimits();
      // Level 0 gives 0.8 of the HUD's speed coefficient and level 20 gives 1.0: one hundredth
      // more per level.
      if (CarHud::instance)
        player->verticalInput = (static_cast<float>(level) * 0.01f + 0.8f) * CarHud::instance->coefficientOfSpeed();
      return;
    case UpgradeType::Cooler:
      // From the remote base every time, so refreshing again never adds up.
      if (player)
        player->engineBombTimeLocal =
            engineBombTimeLocal + player->engineCoolerUpgradeIncreaseAmountLocal * static_cast<float>(level);
      return;
    case UpgradeType::Oil:
      if (RefreshOilTotalTime) RefreshOilTotalTime();
      return;
    case UpgradeType::Transmission:
    case UpgradeType::OfflineEarning:
      return;
  }
}

void UpgradePanel::SetLastChildSprite(const Slot& slot, int index) {
  if (!slot.button || index >= static_cast<int>(upgradeSprites.size())) return;
  Transform& button = slot.button->transform();
  if (button.childCount() == 0) return;
  if (Image* last = button.GetChild(button.childCount() - 1)->gameObject().GetComponent<Image>())
    last->sprite = upgradeSprites[index];
}

void UpgradePanel::ShowLook(Slot& slot, UpgradeLook look, int level, int price) {
  // Made up front because the Affordable look copies it into a callback that runs after the shake.
  const std::string levelText = UpgradeLevelText(
      slot.type, look, level, CoolerFigure(level, engineCoolerUpgradeIncreaseAmountLocal, engineBombTimeLocal));
  switch (look) {
    case UpgradeLook::Maxed:
      if (slot.button) slot.button->interactable = false;
      if (slot.levelText) slot.levelText->text = levelText;
      if (slot.inside) UiTweens::ToColor(*slot.inside, kGrey, 1.0f);
      if (slot.coinIcon) slot.coinIcon->SetActive(false);
      if (slot.costText) {
        // With the coin hidden, the text no longer needs room beside it and moves from its built x
        // of 25 to the centre.
        if (RectTransform* rect = RectTransform::Of(slot.costText->transform())) rect->anchoredPosition.x = 0.0f;
        SetLine(slot.costText, 1);
      }
      return;
    case UpgradeLook::Affordable:
      if (slot.button) slot.button->interactable = true;
      if (slot.inside) UiTweens::ToColor(*slot.inside, upgradeButtonInsideColor, 1.0f);
      if (slot.levelText) {
        // The old level stays on the button during the 0.3 s shake and changes when it ends. The
        // callback keeps its own Ref and string, since slot is gone by then.
        UiTweens::ShakeRotation(slot.levelText->transform(), 0.3f, 120.0f, 20, 90.0f, true)
            .OnComplete([text = Ref<Text>(slot.levelText.get()), levelText] {
              if (text) text->text = levelText;
            });
      }
      if (slot.costText)
        UiTweens::TypeText(*slot.costText, std::to_string(price), 0.5f, true, UiTweens::ScrambleMode::Numerals);
      return;
    case UpgradeLook::AdvertisementOffer:
      // Lit and tappable, whatever look it follows.
      if (slot.button) slot.button->interactable = true;
      if (slot.inside) UiTweens::ToColor(*slot.inside, upgradeButtonInsideColor, 1.0f);
      if (slot.levelText) slot.levelText->text = levelText;
      SetLine(slot.costText, 2);
      SetLastChildSprite(slot, 0);
      // Reaches the panel's flag through the reference, so later clicks request an advertisement
      // instead of spending coins, and later refreshes pass the flag to ChooseUpgradeLook.
      slot.funcAds = true;
      // Has to come before the signal call, which returns at once while the click flag is set.
      isUpgradeClicked = false;
      if (slot.inside) UpgradeButtonSignalFunc(*slot.inside);
      return;
    case UpgradeLook::Unaffordable:
      if (slot.button) slot.button->interactable = false;
      SetLastChildSprite(slot, UnaffordableSprite(slot.type));
      if (slot.levelText) slot.levelText->text = levelText;
      if (slot.costText) slot.costText->text = std::to_string(price);
      if (slot.inside) UiTweens::ToColor(*slot.inside, kGrey, 1.0f);
      return;
  }
}

// [Clicking a button]

void UpgradePanel::HandleEventClickEngineUpgrade() {
  Click(UpgradeType::Engine);
}

void UpgradePanel::HandleEventClickTransmissionUpgrade() {
  Click(UpgradeType::Transmission);
}

void UpgradePanel::HandleEventClickOilUpgrade() {
  Click(UpgradeType::Oil);
}

// The two hand over to each other only in each other's mode, so no mode sends them round for ever.
void UpgradePanel::HandleEventClickOfflineEarningUpgrade() {
  if (GameManager::OfflineOrCooler == 1) return HandleEventClickCoolerUpgrade();
  if (GameManager::OfflineOrCooler == 0) Click(UpgradeType::OfflineEarning);
}

void UpgradePanel::HandleEventClickCoolerUpgrade() {
  if (GameManager::OfflineOrCooler == 0) return HandleEventClickOfflineEarningUpgrade();
  if (GameManager::OfflineOrCooler == 1) Click(UpgradeType::Cooler);
}

void UpgradePanel::Click(UpgradeType type) {
  Slot slot = SlotOf(type);
  // Copied before the purchase: slot.level changes below, while the price and the reported figures
  // keep using the level that was clicked.
  const int level = slot.level;
  // A maxed button is greyed out; a click that reaches it anyway buys nothing.
  if (level >= UpgradeMaximum(type)) return;
  const int price = Price(type).At(level);
  const UpgradeClickNames& names = UpgradeClick(type);
  // Counted before the coin check, so the tally includes advertisement requests and clicks that
  // cannot pay. Refresh hands it to ChooseUpgradeLook.
  if (rewardAdAfterUpgrade) slot.inScene += 1;
  isUpgradeClicked = true;
  // An offer spends no coins and raises no level here; the panel is refreshed later through the
  // ShowAllUpgrades hook set in Start.
  if (slot.funcAds) {
    if (AdManager::Instance) AdManager::Instance->ShowRewarded(names.advertisement);
    Params params;
    params.Set("upgradeLevel", level);
    Corvane::Event(names.advertisementEvent, GameManager::Level, &params);
    return;
  }
  if (GameManager::TotalCoin < price) return;
  GameManager::TotalCoin = GameManager::TotalCoin - price;
  if (CashTextAnimate) CashTextAnimate();
  // Coins and level change at once, ahead of the animation, so the refresh in landed reads the new
  // standing. A click at level 4 stores 5 here.
  slot.level = level + 1;
  // Locked until landed runs, so a quick second tap cannot buy twice. The refresh in landed may
  // lock it again if the next level is out of reach.
  if (slot.button) slot.button->interactable = false;
  if (Player* player = Player::instance; names.particle && player && player->upgradeParticle)
    player->upgradeParticle->Play();
  // The face glows purple while the purchase lands; then every button shows the new standing.
  auto landed = [self = Ref<UpgradePanel>(this), button = Ref<Button>(slot.button.get())] {
    if (!self) return;
    if (button) button->interactable = true;
    self->ShowEngineUpgrade();
    self->ShowTransmissionUpgrade();
    self->ShowThirdUpgrade();
  };
  if (slot.inside) {
    if (Image* overlay = FlashOverlay(*slot.inside)) Flash(*overlay, 1.05f, 0.7f, 0.7f);
    UiTweens::ToColor(*slot.inside, kPurchaseColor, 0.5f)
        .OnComplete([self = Ref<UpgradePanel>(this), inside = Ref<Image>(slot.inside.get()), landed] {
          if (self && inside) UiTweens::ToColor(*inside, self->upgradeButtonInsideColor, 0.3f);
          landed();
        });
  } else {
    // Without a face there is no tween to wait for; skipping this call would leave the button
    // locked and the old price showing.
    landed();
  }
  Vibration::VibratePop();
  Params params;
  // Reports the level just reached, whereas the advertisement event above reports the level held.
  params.Set(names.purchaseParameter, level + 1);
  Corvane::Event(names.purchaseEvent, GameManager::Level, &params);
}

// [The affordability pulse]

void UpgradePanel::UpgradeButtonSignalFunc(Image& image) {
  // Also keeps the refreshes after a purchase from pulsing: the flag stays set until an
  // advertisement offer clears it.
  if (isUpgradeClicked) return;
  // One round is four 0.3 s legs, 1.2 s in all, ending on the alpha it began with, then a 0.45 s
  // flash. The completion callback starts the next round, so the checks there are what end the
  // loop.
  UiTweens::Fade(image, 0.5f, 0.3f)
      .SetLoops(4, LoopType::Yoyo)
      .OnComplete([self = Ref<UpgradePanel>(this), face = Ref<Image>(&image)] {
        // Checked after the fade and again after the flash, since a click or the panel's end can
        // come in between.
        if (!self || !face || self->isUpgradeClicked) return;
        Image* overlay = FlashOverlay(*face);
        if (!overlay) return self->UpgradeButtonSignalFunc(*face);
        Flash(*overlay, 1.1f, 0.4f, 0.45f).OnComplete([self, face] {
          if (self && face && !self->isUpgradeClicked) self->UpgradeButtonSignalFunc(*face);
        });
      });
}

}  // namespace rl::game
