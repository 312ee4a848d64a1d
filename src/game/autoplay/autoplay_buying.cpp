// The driver's spending: upgrades and shop cars on the pre-race screen by its strategy, the
// videos it watches, and the offline earnings it claims on the start screen.
#include "game/autoplay/autoplay.h"

#include "game/core/game_manager.h"
#include "game/offline/offline_hud.h"
#include "game/results/car_offer.h"
#include "game/shop/shop_hud.h"
#include "game/shop/shop_item.h"
#include "game/upgrades/upgrade_panel.h"
#include "game/upgrades/upgrade_table.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_automation.h"

#include <algorithm>
#include <array>
#include <utility>

namespace rl::game {

namespace {

struct StrategyName {
  AutoplayStrategy strategy;
  const char* name;
};
// The table serves both directions, strategy to name and name to strategy, so a strategy added to
// the enum needs a row here to be parsed or listed.
constexpr std::array<StrategyName, 4> kStrategies{{{AutoplayStrategy::Never, "never"},
                                                   {AutoplayStrategy::EngineFirst, "engine-first"},
                                                   {AutoplayStrategy::CheapestFirst, "cheapest-first"},
                                                   {AutoplayStrategy::SaveForTransmission, "save-for-transmission"}}};

/// Tries at selecting a car in the shop before the driver leaves it as it is.
constexpr int kShopSelectTries = 4;

// The error text is dropped: callers here only ask whether the widget can be used now, and take
// null as no.
GameObject* ActiveWidget(const std::string& name) {
  std::string error;
  return FindActiveWidget(name, error);
}

// Car 0 counts as owned without reading the preferences; for the others only a stored value of
// exactly 1 means owned.
bool Owned(int car) {
  return car == 0 || PlayerPrefs::GetInt(CarLockedKey(car)) == 1;
}

bool OrdinaryCarLeft() {
  for (int car = 1; car <= kLastOrdinaryCar; ++car)
    if (!Owned(car)) return true;
  return false;
}

/// The quickest car the profile owns: each car of the line-up beats the one before it, and the
/// boss cars beat every ordinary one.
int BestOwnedCar() {
  // Counting down makes the first owned car the one with the highest index. Cars above
  // kLastBossCar are not considered, and car 0 is the fallback.
  for (int car = kLastBossCar; car > 0; --car)
    if (Owned(car)) return car;
  return 0;
}

// The offline earning and cooler upgrades share one button, the panel's third slot, so both map to
// the same name.
const char* ButtonName(UpgradeType type) {
  switch (type) {
    case UpgradeType::Engine:
      return "engineUpgradeButton";
    case UpgradeType::Transmission:
      return "transmissionUpgradeButton";
    case UpgradeType::Oil:
      return "oilUpgradeButton";
    case UpgradeType::OfflineEarning:
    case UpgradeType::Cooler:
      break;
  }
  return "offlineUpgradeButton";
}

bool Open(UpgradeType type) {
  return UpgradeLevel(type) < UpgradeMaximum(type);
}

}  // namespace

const char* AutoplayStrategyName(AutoplayStrategy strategy) {
  for (const StrategyName& s : kStrategies)
    if (s.strategy == strategy) return s.name;
  return "never";
}

std::optional<AutoplayStrategy> ParseAutoplayStrategy(std::string_view name) {
  for (const StrategyName& s : kStrategies)
    if (name == s.name) return s.strategy;
  return std::nullopt;
}

std::string AutoplayStrategyNames() {
  std::string names;
  for (const StrategyName& s : kStrategies) names += (names.empty() ? "" : ", ") + std::string(s.name);
  return names;
}

void Autoplay::SetPlan(const AutoplayPlan& plan) {
  plan_ = plan;
  // With the probability held within 0 to 1, the comparison in Offered needs no range check of its
  // own.
  plan_.adProbability = std::clamp(plan.adProbability, 0.0, 1.0);
  dice_.seed(plan.seed);
}

// One roll per offer name, remembered in offersDecided_. Buying may ask about the same offer on
// many passes; rolling afresh each time would make even a small probability come true sooner or
// later.
bool Autoplay::Offered(const std::string& name) {
  for (const auto& [offer, watch] : offersDecided_)
    if (offer == name) return watch;
  bool watch = false;
  // A probability of 0 leaves the dice untouched. At 1 the answer is yes, because the draw stays
  // below 1.
  if (plan_.adProbability > 0.0) watch = std::uniform_real_distribution<double>(0.0, 1.0)(dice_) < plan_.adProbability;
  offersDecided_.emplace_back(name, watch);
  return watch;
}

// Picks one goal at a time: either an upgrade is returned, or the result is empty and wantsCar
// tells whether a car is the goal instead.
std::optional<UpgradeType> Autoplay::WantedUpgrade(bool& wantsCar) const {
  wantsCar = false;
  const UpgradePanel* panel = UpgradePanel::instance;
  switch (plan_.strategy) {
    case AutoplayStrategy::Never:
      return std::nullopt;
    case AutoplayStrategy::EngineFirst:
    case AutoplayStrategy::SaveForTransmission: {
      const bool engineFirst = plan_.strategy == AutoplayStrategy::EngineFirst;
      for (UpgradeType type : {engineFirst ? UpgradeType::Engine : UpgradeType::Transmission,
                               engineFirst ? UpgradeType::Transmission : UpgradeType::Engine})
        if (Open(type)) return type;
      // Reached only when engine and transmission are both at their maximum, so these two
      // strategies never put a car before an open upgrade.
      wantsCar = OrdinaryCarLeft();
      return std::nullopt;
    }
    case AutoplayStrategy::CheapestFirst: {
      if (!panel) return std::nullopt;
      std::optional<UpgradeType> cheapest;
      int64_t best = 0;
      for (UpgradeType type :
           {UpgradeType::Engine, UpgradeType::Transmission, ThirdSlotUpgrade(GameManager::OfflineOrCooler)}) {
        if (!Open(type)) continue;
        const int64_t price = panel->Price(type).At(UpgradeLevel(type));
        // The strict comparison leaves a tie with the earlier slot: engine, then transmission,
        // then the third one.
        if (!cheapest || price < best) {
          cheapest = type;
          best = price;
        }
      }
      // With the cheapest upgrade at 250, a draw costing 200 makes the car the goal, while one
      // costing 250 leaves the upgrade. When no upgrade is open, best is still 0 and is not
      // compared; the car is wanted at any price.
      if (OrdinaryCarLeft() && (!cheapest || ShopRandomCarCost() < best)) {
        wantsCar = true;
        return std::nullopt;
      }
      return cheapest;
    }
  }
  return std::nullopt;
}

// Returns true when this pass was spent on buying, including while a button is still being read,
// and false when there is nothing to buy now. An open shop comes first, since it has to be closed
// again whatever the upgrades say.
bool Autoplay::Buying() {
  if (plan_.strategy == AutoplayStrategy::Never) return false;
  if (Shopping()) return true;
  UpgradePanel* panel = UpgradePanel::instance;
  if (!panel) return false;
  bool wantsCar = false;
  if (std::optional<UpgradeType> want = WantedUpgrade(wantsCar)) {
    const std::string name = ButtonName(*want);
    if (!ActiveWidget(name)) return false;
    // Level and price are taken before the tap, because the purchase may change both and the
    // ledger must record what was paid.
    const int level = UpgradeLevel(*want);
    const int price = panel->Price(*want).At(level);
    const std::optional<UpgradeLook> look = panel->look(*want);
    if (look == UpgradeLook::Affordable && GameManager::TotalCoin >= price) {
      const Read read = TapWhenRead(name);
      if (read == Read::Tapped) {
        ledger_.purchases += price;
        ++ledger_.upgradesBought;
      }
      return read != Read::Absent;
    }
    // An upgrade won by a video counts as bought but adds nothing to the coins spent.
    if (look == UpgradeLook::AdvertisementOffer && Offered(name)) {
      const Read read = TapWhenRead(name);
      if (read == Read::Tapped) {
        ++ledger_.adsWatched;
        ++ledger_.upgradesBought;
      }
      return read != Read::Absent;
    }
    // The wanted upgrade is out of reach, so the driver keeps its coins instead of falling back on
    // a dearer or less wanted one. This is how saving for the transmission works.
    return false;
  }
  // A car: once per race scene, when the coins cover a draw.
  if (!wantsCar || shopVisited_ || GameManager::TotalCoin < ShopRandomCarCost()) return false;
  // The visit is marked only once the tap has happened; while the button is still being read, the
  // next pass comes back here.
  const Read read = TapWhenRead("shopButton");
  if (read == Read::Tapped) {
    shopVisited_ = true;
    shopSelectTries_ = 0;
  }
  return read != Read::Absent;
}

// One step per pass while the shop is open: wait for a running draw, buy one draw, select the best
// car, then close. True means the shop has taken the pass, so Buying goes no further.
bool Autoplay::Shopping() {
  ShopHUD* shop = ShopHUD::instance;
  if (!shop || !ActiveWidget("ShopPanel")) return false;
  if (shop->drawRunning()) return true;
  if (!shopBought_ && OrdinaryCarLeft() && GameManager::TotalCoin >= shop->rareCost) {
    GameObject* buy = ActiveWidget("rareRandomBuyButton");
    auto* control = buy ? buy->GetComponent<Selectable>() : nullptr;
    if (control && control->IsInteractable()) {
      const int price = shop->rareCost;
      if (TapWhenRead("rareRandomBuyButton") == Read::Tapped) {
        shopBought_ = true;
        ledger_.purchases += price;
        ++ledger_.carsUnlocked;
      }
      // Also returned when the tap has not happened yet, which keeps the shop from closing before
      // the draw is bought.
      return true;
    }
  }
  // The draw selects the car it unlocks, which may be slower than one already owned.
  const int best = BestOwnedCar();
  // The limit on tries stops a selection that does not take effect from holding the driver in the
  // shop: after four counted tries it goes on to the close button.
  if (GameManager::SelectedCarIndex != best && shopSelectTries_ < kShopSelectTries) {
    const std::string tile = "ShopItem" + std::to_string(best);
    if (!ActiveWidget(tile)) {
      // The tile sits on another page: its tab first.
      static constexpr std::array<const char*, 3> kTabs{"rareButton", "epicButton", "uniqButton"};
      const char* tab = nullptr;
      for (const Ref<ShopItem>& item : shop->shopItems)
        if (item && item->index == best && item->categoryIndex >= 0 && item->categoryIndex < 3)
          tab = kTabs[static_cast<size_t>(item->categoryIndex)];
      // A tab still being read costs no try. A missing tab does, otherwise a car without a shop
      // item would be looked for forever.
      if (!tab || TapWhenRead(tab) != Read::Reading) ++shopSelectTries_;
      return true;
    }
    if (TapWhenRead(tile) == Read::Tapped) ++shopSelectTries_;
    return true;
  }
  TapWhenRead("ShopCloseButton");
  return true;
}

void Autoplay::StartScreen() {
  if (!ActiveWidget("offlineEarningClaimButton")) return;
  // The earnings are booked only on the pass that really taps, so waiting on the button does not
  // count them twice.
  if (TapWhenRead("offlineEarningClaimButton") == Read::Tapped && OfflineHUD::lastCheck)
    ledger_.offline += OfflineHUD::lastCheck->earned;
}

}  // namespace rl::game
