/*
 * Fills an event's typed value maps under a shared size limit and merges them into one JSON
 * object.
 */
#include "sdk/params.h"

#include "platform/scene/log.h"

#include <nlohmann/json.hpp>

namespace rl {
namespace {

template <typename Map, typename Value>
void Put(Map& map, std::string_view key, Value value) {
  // Checked before the key is looked up, so a full map refuses even a new value for a key it
  // holds.
  if (map.size() >= Params::kMaxPerType) {
    LogError(Params::kTooManyValues);
    return;
  }
  map.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace

Params& Params::Set(std::string_view key, const std::string& value) {
  Put(stringVals, key, value);
  return *this;
}

Params& Params::Set(std::string_view key, int32_t value) {
  Put(intVals, key, value);
  return *this;
}

Params& Params::Set(std::string_view key, double value) {
  Put(doubleVals, key, value);
  return *this;
}

nlohmann::json Params::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  // A key present in several maps ends with the value written last: integers replace texts,
  // doubles replace both.
  for (const auto& [key, value] : stringVals) out[key] = value;
  for (const auto& [key, value] : intVals) out[key] = value;
  for (const auto& [key, value] : doubleVals) out[key] = value;
  if (!customData.empty()) out["customData"] = customData;
  return out;
}

}  // namespace rl
