// UpgradePanel: the pre-race upgrade buttons. Each shows its next price and level, pulses while
// affordable, greys out when unaffordable or maxed, turns into an advertisement offer once per scene
// after a purchase it cannot follow, and buys (or requests the advertisement) when clicked. The car
// feels a level the moment it is refreshed.
//
// The fields are the race screen's own upgrade widgets, tuning and per-scene state under its names.
// The race screen calls SetValues with its other remote values, the Show... refreshes where it lays
// out the menu, and fills the two screen hooks; the ad controller reaches ShowAllUpgrades through
// the screen's advertisement hooks, which the panel fills itself when the scene starts.
#pragma once

#include "game/core/profile_property.h"
#include "game/upgrades/upgrade_table.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace rl::game {

class UpgradePanel : public Component {
 public:
  /// The current scene's upgrade panel.
  static inline UpgradePanel* instance = nullptr;

  // Widgets (editor data). The third slot's set `offline...` serves offline earning and the cooler.
  Ref<Button> engineUpgradeButton, transmissionUpgradeButton, offlineUpgradeButton, oilUpgradeButton;
  /// Button faces whose colour is tweened; the first child of each one's parent is its flash overlay.
  Ref<Image> engineUpgradeInsideColor, transmissionUpgradeInsideColor, offlineUpgradeInsideColor, oilUpgradeInsideColor;
  Ref<Text> engineUpgradeLevelText, transmissionUpgradeLevelText, offlineUpgradeLevelText, oilUpgradeLevelText;
  Ref<Text> engineUpgradeCostText, transmissionUpgradeCostText, offlineUpgradeCostText, oilUpgradeCostText;
  Ref<GameObject> engineUpgradeCoinIcon, transmissionUpgradeCoinIcon, offlineUpgradeCoinIcon, oilUpgradeCoinIcon;
  /// For each button's last child: 0 the advertisement offer; 1..4 the unaffordable engine,
  /// transmission, offline earning and cooler (oil uses 3).
  std::vector<Sprite> upgradeSprites;
  /// The third slot's icon (its button's child 3): 0 offline earning, 1 cooler.
  std::vector<Sprite> offlineOrCoolerSprites;
  /// The faces' normal colour.
  Color upgradeButtonInsideColor{1.0f, 0.62f, 0.1f, 1.0f};

  // Remote tuning, read by SetValues; these defaults are the remote defaults.
  int coefficientOfSpeedCost = 20;
  int coefficientOfGearBoxCost = 500;
  int coefficientOfOflineEarningCost = 50;
  int coefficientOfCoolerUpgradeCost = 120;
  int coefficientOfOilUpgradeCost = 250;
  int baseOfSpeedCost = 50;
  int baseOfGearBoxCost = 550;
  int baseOfOfflineEarningCost = 50;
  int baseOfCoolerUpgradeCost = 200;
  int baseOfOilUpgradeCost = 200;
  float engineBombTimeLocal = 3.0f;                      // s, the base engine-bomb delay
  float engineCoolerUpgradeIncreaseAmountLocal = 0.25f;  // s per cooler level
  /// Offers the next level for an advertisement after a purchase.
  bool rewardAdAfterUpgrade = true;

  // Per-scene state.
  /// Clicks on each button in this scene, counted only with `rewardAdAfterUpgrade`; the third is
  /// shared by offline earning, cooler and oil.
  int engineUpgradeInScene = 0, transmissionUpgradeInScene = 0, offlineOrCoolerUpgradeInScene = 0;
  /// The button has become an advertisement button for the rest of the scene.
  bool isEngineFuncAds = false, isTransmissionFuncAds = false, isOfflineOrCoolerFuncAds = false;
  /// Some button was clicked: every affordability pulse stops. An advertisement offer clears it.
  bool isUpgradeClicked = false;

  // Screen hooks, filled by the race screen; an empty hook does nothing.
  /// The coin counter's animation after coins are spent.
  std::function<void()> CashTextAnimate;
  /// The tank size from the oil level (the screen's `oilTotalTime`, figured by OilTotalTime).
  std::function<void()> RefreshOilTotalTime;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Reads the remote values above.
  void SetValues();

  /// Refresh that button and apply its level to the car.
  void ShowEngineUpgrade();
  void ShowTransmissionUpgrade();
  /// The third slot by `GameManager.OfflineOrCooler`: 0 offline earning, 1 cooler, 2 oil, else nothing.
  void ShowThirdUpgrade();
  /// Each hands over to ShowThirdUpgrade when the slot's mode is not its own.
  void ShowOfflineEarning();
  void ShowCoolerUpgrade();
  void ShowOilUpgrade();
  /// After an upgrade advertisement: the three buttons, and the car's upgrade particle.
  void ShowAllUpgrades();

  /// The buttons' clicks: buy, or request the advertisement once the button has become an offer.
  void HandleEventClickEngineUpgrade();
  void HandleEventClickTransmissionUpgrade();
  void HandleEventClickOilUpgrade();
  /// The third-slot button; each hands over to the other in the other's mode (0 offline, 1 cooler).
  void HandleEventClickOfflineEarningUpgrade();
  void HandleEventClickCoolerUpgrade();

  /// The affordability pulse on `image`, looping until the first click.
  void UpgradeButtonSignalFunc(Image& image);

  /// Price at `level` with the tuning above.
  UpgradePrice Price(UpgradeType type) const;
  /// The look the last refresh of `type` chose; none before its first refresh.
  std::optional<UpgradeLook> look(UpgradeType type) const { return looks_[static_cast<int>(type)]; }

 private:
  /// One button's widgets, profile level and per-scene counter and flag.
  struct Slot {
    UpgradeType type;
    ProfileProperty<int>& level;
    Ref<Button>& button;
    Ref<Image>& inside;
    Ref<Text>& levelText;
    Ref<Text>& costText;
    Ref<GameObject>& coinIcon;
    int& inScene;
    bool& funcAds;
  };
  Slot SlotOf(UpgradeType type);
  void Refresh(UpgradeType type);
  void ApplyToCar(UpgradeType type, int level);
  void ShowLook(Slot& slot, UpgradeLook look, int level, int price);
  /// The third-slot button shown with the icon and texts of `type`.
  void ShowThirdSlotFace(UpgradeType type);
  void Click(UpgradeType type);
  void SetLastChildSprite(const Slot& slot, int index);

  std::array<std::optional<UpgradeLook>, kUpgradeTypeCount> looks_{};
};

}  // namespace rl::game
