// Params: the parameter bag of one analytics event, at most two values of each type.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace rl {

class Params {
 public:
  /// Entries each value map may hold.
  static constexpr size_t kMaxPerType = 2;
  /// Logged when a full map is asked for one more value (the same text for every map).
  static constexpr const char* kTooManyValues = "You cannot set more than 2 string values for event parameters.";

  std::map<std::string, std::string, std::less<>> stringVals;
  std::map<std::string, int32_t, std::less<>> intVals;
  std::map<std::string, double, std::less<>> doubleVals;
  /// Free text for the SDK; the game never sets it.
  std::string customData;

  /// A new empty bag.
  static Params New() { return Params(); }

  /// Puts the pair into the map of its type (an existing key is overwritten) and returns this bag,
  /// so values chain: Params::New().Set("gear", 3).Set("currentSpeed", "45"). A map already holding
  /// two entries keeps them unchanged and the error above is logged.
  Params& Set(std::string_view key, const std::string& value);
  Params& Set(std::string_view key, const char* value) { return Set(key, std::string(value ? value : "")); }
  Params& Set(std::string_view key, int32_t value);
  Params& Set(std::string_view key, double value);

  bool empty() const { return stringVals.empty() && intVals.empty() && doubleVals.empty() && customData.empty(); }

  /// Every value under its key, as JSON of its type (texts, integers, floating-point numbers).
  nlohmann::json ToJson() const;
};

}  // namespace rl
