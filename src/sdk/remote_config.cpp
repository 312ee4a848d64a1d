/*
 * Holds remote values as texts and converts them only when a getter asks. The getters share Find
 * and fall back to the caller's default when a value is absent, null or unreadable as the wanted
 * type.
 */
#include "sdk/remote_config.h"

#include "platform/device/invariant_number.h"

#include <cctype>
#include <memory>

namespace rl {

RemoteConfig& RemoteConfig::GetInstance() {
  static std::unique_ptr<RemoteConfig> owned(new RemoteConfig());
  instance = owned.get();
  return *owned;
}

const std::string* RemoteConfig::Find(std::string_view key) const {
  auto it = variables.find(key);
  // A null value counts as absent, while an empty text is returned as a value.
  if (it == variables.end() || !it->second) return nullptr;
  return &*it->second;
}

std::string RemoteConfig::Get(std::string_view key, std::string_view def) const {
  const std::string* value = Find(key);
  return value ? *value : std::string(def);
}

int32_t RemoteConfig::GetInt(std::string_view key, int32_t def) const {
  const std::string* value = Find(key);
  if (!value) return def;
  return ParseInvariantInt(*value).value_or(def);
}

bool RemoteConfig::GetBool(std::string_view key, bool def) const {
  const std::string* value = Find(key);
  if (!value) return def;
  return ParseRemoteBool(*value).value_or(def);
}

float RemoteConfig::GetFloat(std::string_view key, float def) const {
  const std::string* value = Find(key);
  if (!value) return def;
  return ParseInvariantFloat(*value).value_or(def);
}

void RemoteConfig::Apply(const std::vector<RemotePair>& pairs) {
  // Keys not named in `pairs` keep their entries; an arriving null replaces an older value and so
  // brings back the default.
  for (const auto& [key, value] : pairs) variables.insert_or_assign(key, value);
}

void RemoteConfig::Reset() {
  variables.clear();
  userTag = "NOT_TAGGED";
}

std::optional<bool> ParseRemoteBool(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // Folds only `text`, so `word` must be given in lower case. The cast keeps bytes above 127 from
  // reaching std::tolower as negative numbers.
  auto equalsIgnoringCase = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;
  // Texts such as "1" or "yes" end here, and GetBool then returns its default.
  return std::nullopt;
}

}  // namespace rl
