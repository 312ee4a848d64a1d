// What the remote fuzz targets share: some of the keys the game reads, and one read of a key by
// every getter with a default.
#pragma once

#include "sdk/remote_config.h"

#include <cstdlib>
#include <string_view>

namespace rl::fuzz {

inline constexpr const char* kGameKeys[] = {
    "time_scale",          "bossLevelDensity",  "levelArranger",
    "discardLevel",        "enemyCountInLevel", "baseOfSpeedCost",
    "ad_interval",         "cameraOffset",      "coefficientOfEnemyPower",
    "santaEventStartDate", "is_banner_active",  "fuelBaseBooster",
    "oilBaseValue",        "nitroTimer",
};

inline void ReadWithEveryGetter(const RemoteConfig& config, std::string_view key) {
  const std::string text = config.Get(key, "default");
  const int32_t number = config.GetInt(key, 7);
  const bool flag = config.GetBool(key, true);
  const float decimal = config.GetFloat(key, 1.5f);
  // A value that does not parse gives the default; a text key gives its value exactly.
  auto it = config.variables.find(key);
  if (it == config.variables.end() || !it->second) {
    if (text != "default" || number != 7 || !flag || decimal != 1.5f) std::abort();
  } else if (text != *it->second) {
    std::abort();
  }
}

}  // namespace rl::fuzz
