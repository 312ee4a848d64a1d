/*
 * Holds the upgrade rules as functions over a type and a level, apart from any button. Levels live
 * in the profile and are reached through UpgradeLevel; prices, looks and texts are worked out from
 * the values passed in. A caller picks the look first, since the level text depends on it.
 * Arithmetic on levels is widened or clamped so that an extreme stored level cannot overflow an
 * int.
 */
#include "game/upgrades/upgrade_table.h"

#include "game/core/game_manager.h"
#include "game/core/list_text.h"
#include "sdk/remote_config.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rl::game {

namespace {

int Clamp32(int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

/// The whole part of n × 1.35 in float, as the offline rate is figured; held to the 32-bit range for
/// a runaway stored level.
int WholeOf135Times(int64_t n) {
  const float product = static_cast<float>(n) * 1.35f;
  // The float 2147483648 is exact, while the largest int has no float of its own, so the test is
  // >= against the first value that no longer fits. The cast below drops the fraction: n = 3 gives
  // 4.05, hence 4.
  if (product >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (product <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(product);
}

}  // namespace

const char* UpgradeTypeName(UpgradeType type) {
  switch (type) {
    case UpgradeType::Engine:
      return "Engine";
    case UpgradeType::Transmission:
      return "Transmission";
    case UpgradeType::OfflineEarning:
      return "OfflineEarning";
    case UpgradeType::Cooler:
      return "Cooler";
    case UpgradeType::Oil:
      return "Oil";
  }
  return "";
}

// Returns the profile's own property, not a copy, so a write through the reference changes the
// player's level. Oil leaves the switch and shares the final return, which gives every path a
// reference to return.
ProfileProperty<int>& UpgradeLevel(UpgradeType type) {
  switch (type) {
    case UpgradeType::Engine:
      return GameManager::EngineUpgrade;
    case UpgradeType::Transmission:
      return GameManager::TransmissionUpgrade;
    case UpgradeType::OfflineEarning:
      return GameManager::OfflineEarningUpgrade;
    case UpgradeType::Cooler:
      return GameManager::CoolerUpgrade;
    case UpgradeType::Oil:
      break;
  }
  return GameManager::OilUpgrade;
}

int UpgradePrice::At(int level) const {
  // Never below 0: a negative price would pay the player for buying.
  return std::max(0, Clamp32(static_cast<int64_t>(base) + static_cast<int64_t>(step) * level));
}

UpgradeType ThirdSlotUpgrade(int offlineOrCooler) {
  if (offlineOrCooler == 1) return UpgradeType::Cooler;
  if (offlineOrCooler == 2) return UpgradeType::Oil;
  return UpgradeType::OfflineEarning;
}

int UpgradeMaximum(UpgradeType type) {
  switch (type) {
    case UpgradeType::Engine:
      return 20;
    case UpgradeType::Transmission:
      return 3;
    case UpgradeType::OfflineEarning:
      return 31;
    case UpgradeType::Cooler:
      return 15;
    case UpgradeType::Oil:
      return 16;
  }
  return 0;
}

bool UpgradePulses(UpgradeType type, int level) {
  switch (type) {
    // The same number as the engine's maximum, so the two must change together.
    case UpgradeType::Engine:
      return level < 20;
    case UpgradeType::Transmission:
    case UpgradeType::Cooler:
      return level <= 2;
    case UpgradeType::OfflineEarning:
    case UpgradeType::Oil:
      return false;
  }
  return false;
}

const char* UpgradeLookName(UpgradeLook look) {
  switch (look) {
    case UpgradeLook::Maxed:
      return "Maxed";
    case UpgradeLook::Affordable:
      return "Affordable";
    case UpgradeLook::AdvertisementOffer:
      return "AdvertisementOffer";
    case UpgradeLook::Unaffordable:
      return "Unaffordable";
  }
  return "";
}

UpgradeLook ChooseUpgradeLook(bool maxed, bool affordable, int clicksInScene, bool playsAdvertisement) {
  if (maxed) return UpgradeLook::Maxed;
  // The advertisement flag counts only when the coins suffice. Without enough coins the click
  // count alone decides: 1 gives the offer, 0 or 2 the unaffordable look.
  if (affordable) return playsAdvertisement ? UpgradeLook::AdvertisementOffer : UpgradeLook::Affordable;
  if (clicksInScene == 1) return UpgradeLook::AdvertisementOffer;
  return UpgradeLook::Unaffordable;
}

std::string UpgradeLevelText(UpgradeType type, UpgradeLook look, int level, int coolerFigure) {
  const bool maxed = look == UpgradeLook::Maxed;
  // Widened before adding 1, so the largest int does not overflow.
  const std::string next = std::to_string(static_cast<int64_t>(level) + 1);
  switch (type) {
    case UpgradeType::Engine:
      // Level 4 reads "5%" while it can still be bought, and a maxed level 20 reads "20%".
      return (maxed ? std::to_string(level) : next) + "%";
    case UpgradeType::Transmission:
      // The last gear shows as a plain number, the ones to buy as a gain.
      return maxed ? next : "+" + next;
    case UpgradeType::OfflineEarning:
      // Only the affordable look shows the rate the next level would pay.
      return std::to_string(look == UpgradeLook::Affordable ? OfflineEarningPerHour(level) : WholeOf135Times(level)) +
             "/h";
    case UpgradeType::Cooler:
      return std::to_string(coolerFigure) + "%";
    case UpgradeType::Oil:
      return "+" + (maxed ? std::to_string(level) : next);
  }
  return {};
}

int OfflineEarningPerHour(int level) {
  return WholeOf135Times(static_cast<int64_t>(level) + 1);
}

int CoolerFigure(int level, float increasePerLevelS, float bombTimeS) {
  const float share = increasePerLevelS * (static_cast<float>(level) + 1.0f) / bombTimeS * 100.0f;
  // Catches the infinity or NaN of a zero delay and keeps the cast to int below in range.
  if (!std::isfinite(share) || std::fabs(share) > 1.0e9f) return 0;
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  const int c = static_cast<int>(std::nearbyint(share));
  // The remainder takes the sign of c, so both signs move upwards: 19 has remainder 4 and becomes
  // 20, -18 has remainder -3 and becomes -15.
  const int below = c % 5;
  if (below == 0) return c;
  return below > 0 ? c + (5 - below) : c - below;
}

int UnaffordableSprite(UpgradeType type) {
  switch (type) {
    case UpgradeType::Engine:
      return 1;
    case UpgradeType::Transmission:
      return 2;
    case UpgradeType::OfflineEarning:
    // Oil shares the offline picture, as UpgradeSprites loads no locked oil icon.
    case UpgradeType::Oil:
      return 3;
    case UpgradeType::Cooler:
      return 4;
  }
  return 0;
}

int FuelBaseUpgradeForLevel(std::string_view fuelBaseBooster, int level) {
  // Levels must match exactly: with "20:10|21:10|24:10|25:10", level 24 gives 10 and level 22
  // gives 0. If a level is listed twice, the first entry wins.
  for (const auto& [entryLevel, bonus] : ParsePairList(fuelBaseBooster))
    if (entryLevel == level) return bonus;
  return 0;
}

int FuelBaseUpgradeForLevel() {
  return FuelBaseUpgradeForLevel(RemoteConfig::GetInstance().Get("fuelBaseBooster", "20:10|21:10|24:10|25:10"),
                                 GameManager::Level);
}

float OilTotalTime(float oilBaseValue, int oilLevel, float oilUpgradeIncreaseAmount, int levelBonusS) {
  // The level bonus is added after scaling, so oil levels do not multiply it: base 30, level 2,
  // increase 0.1 and bonus 10 give 30 + 6 + 10 = 46.
  return oilBaseValue + oilBaseValue * static_cast<float>(oilLevel) * oilUpgradeIncreaseAmount +
         static_cast<float>(levelBonusS);
}

const UpgradeClickNames& UpgradeClick(UpgradeType type) {
  using T = AdManager::RewardedAdsType;
  // Rows follow the order of UpgradeType, whose value is the index. The table is static, so the
  // returned reference stays valid.
  static const UpgradeClickNames names[kUpgradeTypeCount] = {
      {T::UPGRADE_ENGINE, "user_upgrade_ads_engine", "User_clicked_EngineUpgrade", "engineUpgradeLevel", true},
      {T::UPGRADE_TRANMISSION, "user_upgrade_ads_transmission", "User_clicked_TransmissionUpgrade",
       "transmissionUpgradeLevel", true},
      {T::UPGRADE_OFFLINE, "user_upgrade_ads_offline", "User_clicked_OfflineEarningUpgrade",
       "offlineEarningUpgradeLevel", false},
      {T::UPGRADE_COOLER, "user_upgrade_ads_cooler", "User_clicked_coolerUpgrade", "coolerUpgradeLevel", false},
      {T::UPGRADE_OIL, "user_upgrade_ads_oil", "User_clicked_OilUpgrade", "OilUpgradeLevel", true},
  };
  return names[static_cast<int>(type)];
}

}  // namespace rl::game
