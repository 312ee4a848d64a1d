// Where remote tuning values come from on this machine: the copy cached from the last run and the
// configured JSON source.
#pragma once

#include "sdk/remote_config.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace rl {

/// The table as it last arrived, kept in an SQLite database so the next start has it before any
/// source answers.
class RemoteConfigCache {
 public:
  static constexpr const char* kFileName = "sdk.db";

  /// Opens (or creates) `directory`/sdk.db; null with the reason in `error` when it cannot.
  static std::unique_ptr<RemoteConfigCache> Open(const std::filesystem::path& directory, std::string* error);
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

/// Reads a configuration file: a JSON object of key to value. Texts arrive as they are, numbers and
/// booleans as their JSON text ("5", "1.5", "true"), null as a null value, arrays and objects as their
/// JSON text. Anything that is not such an object gives nothing, with the reason in `error`.
std::optional<std::vector<RemotePair>> ReadRemoteConfigFile(const std::filesystem::path& path, std::string& error);

/// The configured source of this run: `--remote-config FILE` when given, else $REDLINE_REMOTE_CONFIG,
/// else remote-config.json in the data directory when that file exists; empty when there is none.
std::filesystem::path ConfiguredRemoteConfigPath(const std::string& optionPath,
                                                 const std::function<const char*(const char*)>& env,
                                                 const std::filesystem::path& dataDirectory);

}  // namespace rl
