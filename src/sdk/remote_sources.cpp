#include "sdk/remote_sources.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace rl {

std::unique_ptr<RemoteConfigCache> RemoteConfigCache::Open(const std::filesystem::path& directory, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  std::unique_ptr<RemoteConfigCache> cache(new RemoteConfigCache());
  std::string path = (directory / kFileName).string();
  if (sqlite3_open(path.c_str(), &cache->db_) != SQLITE_OK ||
      sqlite3_exec(cache->db_,
                   "PRAGMA journal_mode=WAL;"
                   "CREATE TABLE IF NOT EXISTS remote_config (key TEXT PRIMARY KEY, value TEXT);",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    if (error) *error = "cannot open the remote configuration cache " + path + ": " + sqlite3_errmsg(cache->db_);
    return nullptr;
  }
  return cache;
}

RemoteConfigCache::~RemoteConfigCache() {
  sqlite3_close(db_);
}

std::vector<RemotePair> RemoteConfigCache::Load() const {
  std::vector<RemotePair> pairs;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM remote_config ORDER BY key", -1, &select, nullptr) != SQLITE_OK)
    return pairs;
  while (sqlite3_step(select) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
    std::optional<std::string> value;
    if (sqlite3_column_type(select, 1) != SQLITE_NULL)
      value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                          static_cast<size_t>(sqlite3_column_bytes(select, 1)));
    pairs.emplace_back(std::move(key), std::move(value));
  }
  sqlite3_finalize(select);
  return pairs;
}

bool RemoteConfigCache::Save(const std::map<std::string, std::optional<std::string>, std::less<>>& variables) {
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE; DELETE FROM remote_config;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  sqlite3_stmt* insert = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "INSERT INTO remote_config (key, value) VALUES (?, ?)", -1, &insert, nullptr) ==
            SQLITE_OK;
  for (auto it = variables.begin(); ok && it != variables.end(); ++it) {
    sqlite3_bind_text(insert, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
    if (it->second)
      sqlite3_bind_text(insert, 2, it->second->data(), static_cast<int>(it->second->size()), SQLITE_TRANSIENT);
    else
      sqlite3_bind_null(insert, 2);
    ok = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

std::optional<std::vector<RemotePair>> ReadRemoteConfigFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the remote configuration " + path.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
  nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    error = "the remote configuration " + path.string() + " is not a JSON object of key to value; it was ignored";
    return std::nullopt;
  }
  std::vector<RemotePair> pairs;
  for (auto& [key, value] : parsed.items()) {
    if (value.is_null())
      pairs.emplace_back(key, std::nullopt);
    else if (value.is_string())
      pairs.emplace_back(key, value.get<std::string>());
    else
      pairs.emplace_back(key, value.dump());
  }
  return pairs;
}

std::filesystem::path ConfiguredRemoteConfigPath(const std::string& optionPath,
                                                 const std::function<const char*(const char*)>& env,
                                                 const std::filesystem::path& dataDirectory) {
  if (!optionPath.empty()) return optionPath;
  if (const char* fromEnv = env("REDLINE_REMOTE_CONFIG"); fromEnv && *fromEnv) return fromEnv;
  std::filesystem::path inData = dataDirectory / "remote-config.json";
  std::error_code ec;
  if (std::filesystem::is_regular_file(inData, ec)) return inData;
  return {};
}

}  // namespace rl
