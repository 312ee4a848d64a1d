// Where remote tuning values come from on this machine: the copy cached from the last run and the
// configured JSON source.
#pragma once

#include "sdk/remote_config.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace rl {

/// The table as it last arrived, kept in an SQLite database so the next start has it before any
/// source answers.
class RemoteConfigCache {
 public:
  static constexpr const char* kFileName = "sdk.db";

  /// Opens (or creates) `directory`/sdk.db. A file that is not an intact cache (not a database,
  /// damaged, rows no run wrote) is moved aside as "sdk.db.broken-<timestamp>" and a new cache is
  /// started, with what happened in `recovered`. Null with the reason in `error` when no cache
  /// can be opened there.
  static std::unique_ptr<RemoteConfigCache> Open(const std::filesystem::path& directory, std::string* error,
                                                 std::string* recovered = nullptr);
  ~RemoteConfigCache();
  RemoteConfigCache(const RemoteConfigCache&) = delete;
  RemoteConfigCache& operator=(const RemoteConfigCache&) = delete;

  /// Every cached pair, in key order.
  std::vector<RemotePair> Load() const;
  /// Replaces the cached copy with `variables`, in one transaction; false when the database refused.
  bool Save(const std::map<std::string, std::optional<std::string>, std::less<>>& variables);

 private:
  RemoteConfigCache() = default;
  sqlite3* db_ = nullptr;
};

/// Deepest nesting a configuration may have; a deeper file is refused whole.
inline constexpr int kMaxRemoteConfigDepth = 8;

/// Reads a configuration: a JSON object of key to value. Texts arrive as they are, numbers and
/// booleans as their JSON text ("5", "1.5", "true"), null as a null value. A value that is a list or
/// an object is left out (its key named in `refusedKeys`), so the key keeps its default. Anything that
/// is not such an object, or is nested deeper than kMaxRemoteConfigDepth, gives nothing, with the
/// reason in `error`. Reads without recursion, whatever the input.
std::optional<std::vector<RemotePair>> ParseRemoteConfig(std::string_view text, std::string& error,
                                                         std::vector<std::string>* refusedKeys = nullptr);

/// ParseRemoteConfig of a file; left-out values are reported in one log line.
std::optional<std::vector<RemotePair>> ReadRemoteConfigFile(const std::filesystem::path& path, std::string& error);

/// The configured source of this run: `--remote-config FILE` when given, else $REDLINE_REMOTE_CONFIG,
/// else remote-config.json in the data directory when that file exists; empty when there is none.
std::filesystem::path ConfiguredRemoteConfigPath(const std::string& optionPath,
                                                 const std::function<const char*(const char*)>& env,
                                                 const std::filesystem::path& dataDirectory);

}  // namespace rl
