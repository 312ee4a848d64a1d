// The five upgrades as numbers and texts: price at a level, maximum, the affordability pulse rule,
// the look a button takes, its level text, the cooler figure, and the oil tank's level bonus.
#pragma once

#include "game/ads/ad_manager.h"
#include "game/core/profile_property.h"

#include <string>
#include <string_view>

namespace rl::game {

enum class UpgradeType { Engine, Transmission, OfflineEarning, Cooler, Oil };
inline constexpr int kUpgradeTypeCount = 5;

/// "Engine", "Transmission", "OfflineEarning", "Cooler", "Oil".
const char* UpgradeTypeName(UpgradeType type);

/// The profile level of `type` (`GameManager.EngineUpgrade` ...).
ProfileProperty<int>& UpgradeLevel(UpgradeType type);

/// Price at level L: base + step × L coins.
struct UpgradePrice {
  int base = 0;
  int step = 0;
  /// Held to 0 .. the 32-bit maximum, so a runaway stored level or a negative remote base or step
  /// shows a huge or free price, never a negative one.
  int At(int level) const;
};

/// The upgrade in the third slot for `GameManager.OfflineOrCooler`: offline earning (0), cooler (1),
/// oil (2); offline earning for any other mode, whose slot shows nothing.
UpgradeType ThirdSlotUpgrade(int offlineOrCooler);

/// The highest level; a level at or above it counts as maxed.
int UpgradeMaximum(UpgradeType type);

/// Whether a refresh may start the affordability pulse at `level` (coins and the last race aside):
/// the engine below 20, the transmission and the cooler up to 2, offline earning and oil never.
bool UpgradePulses(UpgradeType type, int level);

/// How a refreshed button looks.
enum class UpgradeLook { Maxed, Affordable, AdvertisementOffer, Unaffordable };

/// "Maxed", "Affordable", "AdvertisementOffer", "Unaffordable".
const char* UpgradeLookName(UpgradeLook look);

/// First match wins: maxed, affordable, then the offer while the button's clicks in this scene are
/// exactly 1 (bought once, cannot pay for the next), else unaffordable. A button that has become an
/// advertisement button (`playsAdvertisement`) shows the offer where it would show its price as
/// affordable: its click plays a video, whatever the coins.
UpgradeLook ChooseUpgradeLook(bool maxed, bool affordable, int clicksInScene, bool playsAdvertisement);

/// The level text of a look at `level` (for the affordable look, the text once the shake ends).
/// `coolerFigure` is C of CoolerFigure, read for the cooler only.
std::string UpgradeLevelText(UpgradeType type, UpgradeLook look, int level, int coolerFigure);

/// Coins an hour at offline level L: the whole part of (L + 1) × 1.35.
int OfflineEarningPerHour(int level);

/// C: the share of the base engine-bomb delay that cooler level `level` + 1 adds, in percent,
/// rounded to the nearest whole number (halves to even) and raised to a multiple of 5.
/// A share beyond reckoning (a base delay of 0) gives 0.
int CoolerFigure(int level, float increasePerLevelS, float bombTimeS);

/// Index into `upgradeSprites` of the unaffordable look (0 is the advertisement offer).
int UnaffordableSprite(UpgradeType type);

/// The tank's level bonus, seconds: the bonus of the first entry of the pair list
/// `fuelBaseBooster` ("20:10|21:10") whose level is `level`, else 0.
int FuelBaseUpgradeForLevel(std::string_view fuelBaseBooster, int level);
/// The same from the remote "fuelBaseBooster" at the profile's level.
int FuelBaseUpgradeForLevel();

/// Seconds a full tank lasts: base + base × oil level × increase + level bonus.
float OilTotalTime(float oilBaseValue, int oilLevel, float oilUpgradeIncreaseAmount, int levelBonusS);

/// What a click on a button sends and plays.
struct UpgradeClickNames {
  AdManager::RewardedAdsType advertisement;
  const char* advertisementEvent;  // with "upgradeLevel" = the level before
  const char* purchaseEvent;
  const char* purchaseParameter;  // = the new level
  bool particle;                  // the car's upgrade particle plays on a purchase
};
const UpgradeClickNames& UpgradeClick(UpgradeType type);

}  // namespace rl::game
