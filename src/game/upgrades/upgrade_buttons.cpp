/*
 * Builds the upgrade buttons in code and wires them to an UpgradePanel component it adds.
 * BuildButton creates one button's widget tree and returns pointers to the parts the panel needs;
 * bind stores these in the panel's fields and attaches the click handler. The order in which
 * children are created is a contract, because the panel later finds the overlay, icon, texts and
 * badge by child position. The face colour is read from the panel, so the component is added
 * before the buttons are built.
 */
#include "game/upgrades/upgrade_buttons.h"

#include "game/localization/localized_text.h"
#include "game/upgrades/upgrade_panel.h"
#include "game/upgrades/upgrade_sprites.h"
#include "game/widgets/widget_builders.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

#include <string>

namespace rl::game {

namespace {

const Vector2 kButtonSize{340.0f, 300.0f};
// Wider than a button by 35 units, which is the gap between neighbours.
constexpr float kButtonSpacing = 375.0f;  // canvas units between button centres
const Color kFrameColor{0.1f, 0.1f, 0.14f, 0.9f};

using widgets::AddImage;
using widgets::Label;
using widgets::Rect;

/// The widgets of one button, for the panel's fields.
struct Built {
  Button* button;
  Image* inside;
  Text* levelText;
  Text* costText;
  GameObject* coinIcon;
};

/// `title`: the title's language line, or -1 for the third slot, whose refresh writes its title and
/// description.
Built BuildButton(const std::string& prefix, Transform& panel, float x, int iconKind, int title, Color faceColor) {
  RectTransform& root = Rect(prefix + "UpgradeButton", panel, Vector2(x, 0.0f), kButtonSize);
  Image& back = AddImage(root, "Sprites/Panel", kFrameColor, true);
  auto* button = root.gameObject().AddComponent<Button>();
  button->targetGraphic = &back;

  // Created first to be child 0, which keeps the panel's child numbers 3, 4 and 5 right. At 324 by
  // 284 it leaves the dark back image visible as a rim.
  RectTransform& frame = Rect("Frame", root, Vector2(0.0f), kButtonSize - Vector2(16.0f));
  // Comes before the face because the panel takes the first child of the face's parent as the
  // overlay. Alpha 0 hides it until a flash turns it white.
  AddImage(Rect("Flash", frame, Vector2(0.0f), frame.sizeDelta), "Sprites/Panel", Color::White().WithAlpha(0.0f));
  Image& inside =
      AddImage(Rect(prefix + "UpgradeInsideColor", frame, Vector2(0.0f), frame.sizeDelta), "Sprites/Panel", faceColor);

  Text& level = Label(prefix + "UpgradeLevelText", root, Vector2(0.0f, 100.0f), Vector2(280.0f, 64.0f), 50);
  Text& cost = Label(prefix + "UpgradeCostText", root, Vector2(25.0f, -112.0f), Vector2(200.0f, 56.0f), 40);
  cost.gameObject().tag = "Money";
  AddImage(Rect("Icon", root, Vector2(0.0f, 28.0f), Vector2(84.0f, 84.0f)), UpgradeIcon(iconKind), Color::White());
  // Description before title: the panel writes child 4 as the description and child 5 as the
  // title, though the title sits higher on the button.
  Label("Description", root, Vector2(0.0f, -66.0f), Vector2(300.0f, 30.0f), 24);
  Text& titleText = Label("Title", root, Vector2(0.0f, -36.0f), Vector2(300.0f, 34.0f), 28);
  if (title >= 0) titleText.gameObject().AddComponent<LocalizedText>()->textInteger = title;
  Image& coin = widgets::Picture(prefix + "UpgradeCoinIcon", root, Vector2(-75.0f, -112.0f), Vector2(44.0f, 44.0f),
                                 "Sprites/Coin");
  // Has to be last: the panel swaps the sprite of the last child, so a widget added after this one
  // would be taken for the badge.
  AddImage(Rect("Badge", root, Vector2(128.0f, 108.0f), Vector2(64.0f, 64.0f)), UpgradeIcon(iconKind), Color::White());
  return {button, &inside, &level, &cost, &coin.gameObject()};
}

}  // namespace

UpgradePanel& PlaceUpgradeButtons(GameObject& bottomUpgradePanel) {
  auto* panel = bottomUpgradePanel.AddComponent<UpgradePanel>();
  panel->upgradeSprites = UpgradeSprites();
  panel->offlineOrCoolerSprites = OfflineOrCoolerSprites();
  Transform& parent = bottomUpgradePanel.transform();
  const Color face = panel->upgradeButtonInsideColor;
  auto bind = [panel](const Built& built, Ref<Button>& button, Ref<Image>& inside, Ref<Text>& levelText,
                      Ref<Text>& costText, Ref<GameObject>& coinIcon, void (UpgradePanel::*click)()) {
    button = built.button;
    inside = built.inside;
    levelText = built.levelText;
    costText = built.costText;
    coinIcon = built.coinIcon;
    // The listener holds a Ref and checks it, so a click after the panel is gone does nothing.
    built.button->onClick.AddListener([p = Ref<UpgradePanel>(panel), click] {
      if (p) (p.get()->*click)();
    });
  };
  UpgradePanel& u = *panel;
  bind(BuildButton("engine", parent, -kButtonSpacing, 0, 10, face), u.engineUpgradeButton, u.engineUpgradeInsideColor,
       u.engineUpgradeLevelText, u.engineUpgradeCostText, u.engineUpgradeCoinIcon,
       &UpgradePanel::HandleEventClickEngineUpgrade);
  bind(BuildButton("transmission", parent, 0.0f, 1, 11, face), u.transmissionUpgradeButton,
       u.transmissionUpgradeInsideColor, u.transmissionUpgradeLevelText, u.transmissionUpgradeCostText,
       u.transmissionUpgradeCoinIcon, &UpgradePanel::HandleEventClickTransmissionUpgrade);
  bind(BuildButton("offline", parent, kButtonSpacing, 2, -1, face), u.offlineUpgradeButton, u.offlineUpgradeInsideColor,
       u.offlineUpgradeLevelText, u.offlineUpgradeCostText, u.offlineUpgradeCoinIcon,
       &UpgradePanel::HandleEventClickOfflineEarningUpgrade);
  // Same x as the offline button: both occupy the third place, so showing one means leaving the
  // other hidden.
  bind(BuildButton("oil", parent, kButtonSpacing, 4, 59, face), u.oilUpgradeButton, u.oilUpgradeInsideColor,
       u.oilUpgradeLevelText, u.oilUpgradeCostText, u.oilUpgradeCoinIcon, &UpgradePanel::HandleEventClickOilUpgrade);
  // The refreshes show the one the slot's mode uses.
  u.offlineUpgradeButton->gameObject().SetActive(false);
  u.oilUpgradeButton->gameObject().SetActive(false);
  return u;
}

}  // namespace rl::game
