// RemoteConfig: the remote tuning table and the four typed getters every reading site calls.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rl {

/// One key with its value as it arrived; nullopt stands for a null value.
using RemotePair = std::pair<std::string, std::optional<std::string>>;

class RemoteConfig {
 public:
  /// The one instance, created on the first call. Reading sites call it anew before each getter.
  static RemoteConfig& GetInstance();
  /// The instance once created (null before the first GetInstance).
  static inline RemoteConfig* instance = nullptr;

  /// Text key to text value; a null value is kept as nullopt. Empty until a configuration
  /// arrives; arriving pairs overwrite, entries are never removed.
  std::map<std::string, std::optional<std::string>, std::less<>> variables;
  /// Set by the SDK's audience tagging; the game does not read it.
  std::string userTag = "NOT_TAGGED";

  /// The value when present and not null (an empty text included), else `def`.
  std::string Get(std::string_view key, std::string_view def) const;
  /// Decimal digits with an optional sign and white space around, in the 32-bit range; else `def`.
  int32_t GetInt(std::string_view key, int32_t def) const;
  /// "True" or "False" in any letter case with white space around; else `def`.
  bool GetBool(std::string_view key, bool def) const;
  /// A number with "." decimals, "," group separators (ignored) and an optional exponent; else `def`.
  float GetFloat(std::string_view key, float def) const;

  /// Puts arriving pairs into the table, each overwriting the entry of the same key.
  void Apply(const std::vector<RemotePair>& pairs);

  /// Empties the table and resets the tag (tests; a fresh application start).
  void Reset();

 private:
  RemoteConfig() = default;
  const std::string* Find(std::string_view key) const;
};

/// The boolean reading rule of GetBool, on its own: nullopt when `text` is not a boolean.
std::optional<bool> ParseRemoteBool(std::string_view text);

}  // namespace rl
