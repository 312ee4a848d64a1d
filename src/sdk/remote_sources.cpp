/*
 * Supplies remote configuration pairs from two sources: an SQLite cache and a JSON file. Opening
 * the cache judges an existing database before writing to it, and moves an unusable file aside to
 * start a new one. The same row reader serves that judgement and later loading, so a table that
 * cannot be loaded is already refused at opening. JSON text goes through an event reader that
 * keeps top-level scalars as texts and notes the keys of lists and objects.
 */
#include "sdk/remote_sources.h"

#include "platform/prefs/broken_file.h"
#include "platform/prefs/own_database.h"
#include "platform/scene/log.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace rl {

namespace {

// Reads every row; false with the reason when the table cannot be read or holds a row no run of
// ours could have written (a key that is not text).
bool ReadRows(sqlite3* db, std::vector<RemotePair>& pairs, std::string& problem) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM remote_config ORDER BY key", -1, &select, nullptr) != SQLITE_OK) {
    problem = std::string("unexpected table layout: ") + sqlite3_errmsg(db);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    // The column type is asked before the text is fetched, because SQLite leaves the reported type
    // undefined after a conversion.
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
      problem = "a cached value without a text key";
      sqlite3_finalize(select);
      return false;
    }
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    // Stays nullopt for an SQL NULL, which keeps a null value distinct from an empty text.
    std::optional<std::string> value;
    if (sqlite3_column_type(select, 1) != SQLITE_NULL) {
      const unsigned char* text = sqlite3_column_text(select, 1);
      value = std::string(text ? reinterpret_cast<const char*>(text) : "",
                          static_cast<size_t>(sqlite3_column_bytes(select, 1)));
    }
    pairs.emplace_back(std::move(key), std::move(value));
  }
  sqlite3_finalize(select);
  // The loop also ends on an error, and then `pairs` holds just the rows read so far; SQLITE_DONE
  // alone means the whole table was read.
  if (rc != SQLITE_DONE) {
    problem = std::string("cannot read the cached values: ") + sqlite3_errmsg(db);
    return false;
  }
  return true;
}

// A new or intact cache: the reason it cannot be used otherwise. Reads only.
bool Usable(sqlite3* db, std::string& problem) {
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) {
    problem = sqlite3_errmsg(db);
    return false;
  }
  const bool stepped = sqlite3_step(check) == SQLITE_ROW;
  const unsigned char* answer = stepped ? sqlite3_column_text(check, 0) : nullptr;
  // An intact database answers with the single row "ok", and a damaged one with descriptions of
  // its problems, so the first row decides.
  const bool ok = answer && std::string_view(reinterpret_cast<const char*>(answer)) == "ok";
  if (!ok) problem = stepped ? "integrity check failed" : sqlite3_errmsg(db);
  sqlite3_finalize(check);
  if (!ok) return false;
  // Another program's database under our name is kept as it is, never written.
  if (!IsOwnDatabase(db, "remote configuration cache", "remote_config", {"key", "value"}, problem)) return false;
  // A new file has no table yet and ReadRows would report that as a wrong layout, so the table is
  // looked for first.
  std::vector<std::string> tables;
  if (QueryRows(db, "SELECT name FROM sqlite_master WHERE name = 'remote_config'", tables) != SQLITE_OK) {
    problem = sqlite3_errmsg(db);
    return false;
  }
  if (tables.empty()) return true;  // a new file
  // A trial read whose rows are dropped; it finds unreadable rows while the file can still be set
  // aside unchanged.
  std::vector<RemotePair> ignored;
  return ReadRows(db, ignored, problem);
}

}  // namespace

// Makes at most two attempts: the file as found, then a new one after the old was moved aside.
// `recovered` is filled only when the second attempt succeeds and `error` only when null is
// returned; either pointer may be null.
std::unique_ptr<RemoteConfigCache> RemoteConfigCache::Open(const std::filesystem::path& directory, std::string* error,
                                                           std::string* recovered) {
  std::error_code ec;
  // A failure here is not reported by itself; it shows when SQLite cannot open the file in the
  // missing directory.
  std::filesystem::create_directories(directory, ec);
  const std::filesystem::path file = directory / kFileName;
  const std::string path = file.string();
  auto open = [&](std::string& problem) -> std::unique_ptr<RemoteConfigCache> {
    // Owns the handle from the start, so an early return closes the database through the
    // destructor, and the file is no longer held open here when it is moved aside.
    std::unique_ptr<RemoteConfigCache> cache(new RemoteConfigCache());
    if (sqlite3_open(path.c_str(), &cache->db_) != SQLITE_OK) {
      problem = sqlite3_errmsg(cache->db_);
      return nullptr;
    }
    // Judged before anything is written, so a file moved aside is kept as it was.
    sqlite3_db_config(cache->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!Usable(cache->db_, problem)) return nullptr;
    // The file is accepted, so the usual checkpoint on close, held back during the judgement, is
    // allowed again.
    sqlite3_db_config(cache->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (sqlite3_exec(cache->db_,
                     "PRAGMA journal_mode=WAL;"
                     "CREATE TABLE IF NOT EXISTS remote_config (key TEXT PRIMARY KEY, value TEXT);",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
      problem = sqlite3_errmsg(cache->db_);
      return nullptr;
    }
    return cache;
  };
  std::string problem;
  if (std::unique_ptr<RemoteConfigCache> cache = open(problem)) return cache;
  // Cached values are only a head start: a cache that cannot be used is kept aside and started anew.
  std::filesystem::path movedTo;
  std::string moveError;
  // With no regular file at the path there is nothing to move, and the first problem is reported
  // as it is.
  if (std::filesystem::is_regular_file(file, ec) && MoveBrokenFileAside(file, movedTo, &moveError)) {
    std::string second;
    if (std::unique_ptr<RemoteConfigCache> cache = open(second)) {
      if (recovered)
        *recovered = "the remote configuration cache '" + path + "' could not be used (" + problem +
                     "); it was kept as '" + movedTo.string() + "' and the game starts from the defaults";
      return cache;
    }
    // The new file failed as well, so its reason replaces that of the file already moved away.
    problem = second;
  } else if (!moveError.empty()) {
    problem += "; it could not be moved aside: " + moveError;
  }
  if (error) *error = "cannot open the remote configuration cache " + path + ": " + problem;
  return nullptr;
}

RemoteConfigCache::~RemoteConfigCache() {
  sqlite3_close(db_);
}

std::vector<RemotePair> RemoteConfigCache::Load() const {
  std::vector<RemotePair> pairs;
  std::string problem;
  // Rows read before a failure are dropped, so the caller gets the whole table or nothing.
  if (!ReadRows(db_, pairs, problem)) pairs.clear();
  return pairs;
}

// Replaces the whole table in one transaction: keys missing from `variables` disappear, and after
// a failure the earlier rows remain.
bool RemoteConfigCache::Save(const std::map<std::string, std::optional<std::string>, std::less<>>& variables) {
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE; DELETE FROM remote_config;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    // Needed because BEGIN may have succeeded and DELETE failed; with no transaction open, the
    // rollback's own error is ignored.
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
    // A statement must be reset before new values can be bound for the next row.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  // A failed COMMIT can leave the transaction open, which would make the BEGIN of the next Save
  // fail.
  if (!ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

namespace {

/// Reads the top-level object of a configuration as events, without building a document: a value
/// nested in an array or object is only counted past, so no depth of nesting can recurse or pile up.
class RemoteConfigReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  // A key repeated at the top level keeps its last value.
  std::map<std::string, std::optional<std::string>> values;
  std::vector<std::string> refusedKeys;
  std::string problem;

  bool null() override { return Scalar(std::nullopt); }
  // Scalars are stored as the texts RemoteConfig's getters parse; these two words are the ones
  // ParseRemoteBool accepts.
  bool boolean(bool value) override { return Scalar(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return Scalar(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Scalar(std::to_string(value)); }
  // The JSON writer gives a short text that reads back to the same number: 0.1 becomes "0.1",
  // where std::to_string would give "0.100000".
  bool number_float(number_float_t value, const string_t&) override { return Scalar(nlohmann::json(value).dump()); }
  bool string(string_t& value) override { return Scalar(std::move(value)); }
  bool binary(binary_t&) override { return Scalar(std::nullopt); }
  bool start_object(std::size_t) override { return Open(); }
  bool start_array(std::size_t) override {
    // Depth 0 means no container is open yet, so this refuses an array as the outermost value.
    if (depth_ == 0) return Fail("is not a JSON object of key to value");
    return Open();
  }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& value) override {
    // Keys inside nested objects are skipped; storing them would replace the top-level key the
    // nested value belongs to.
    if (depth_ == 1) key_ = std::move(value);
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    // Keeps a reason that was recorded earlier.
    if (problem.empty()) problem = "is not valid JSON (at byte " + std::to_string(position) + ")";
    return false;
  }

 private:
  // Returning false from a handler makes the parser stop, so the recorded reason is the one
  // reported.
  bool Fail(std::string what) {
    problem = std::move(what);
    return false;
  }
  bool Scalar(std::optional<std::string> value) {
    if (depth_ == 0) return Fail("is not a JSON object of key to value");
    // Deeper scalars are accepted and dropped, so parsing goes on to the next top-level key.
    if (depth_ == 1) values.insert_or_assign(key_, std::move(value));
    return true;
  }
  // For {"a": 1, "b": [2, {"c": 3}]}, "a" is stored at depth 1, the list puts "b" among the
  // refused keys and raises the depth to 2, and the inner object raises it to 3. Neither 2 nor 3
  // is stored, and the closing brackets bring the depth back to 0.
  bool Open() {
    if (depth_ >= kMaxRemoteConfigDepth)
      return Fail("is nested deeper than " + std::to_string(kMaxRemoteConfigDepth) + " levels");
    // True only for a container directly under a top-level key, so nested containers do not list
    // the key again. Erasing also drops an earlier scalar of the same key: {"a": 1, "a": []}
    // leaves no "a".
    if (depth_ == 1) {
      // Remote values are numbers, texts or booleans; the key keeps the reading site's default.
      values.erase(key_);
      refusedKeys.push_back(key_);
    }
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }

  int depth_ = 0;
  std::string key_;
};

/// A key as a log line shows it: short, whatever the server sent.
std::string Shown(const std::string& key) {
  // A key of 41 bytes is shown as its first 40 followed by "...".
  constexpr size_t kShownBytes = 40;
  return "'" + (key.size() > kShownBytes ? key.substr(0, kShownBytes) + "..." : key) + "'";
}

}  // namespace

// Returns the pairs sorted by key. On failure `error` gets a phrase starting with "is", which the
// caller completes with a subject, and `refusedKeys` is left untouched.
std::optional<std::vector<RemotePair>> ParseRemoteConfig(std::string_view text, std::string& error,
                                                         std::vector<std::string>* refusedKeys) {
  RemoteConfigReader reader;
  // The last argument asks for strict parsing, so text after the closing brace is an error.
  const bool parsed =
      nlohmann::json::sax_parse(text.begin(), text.end(), &reader, nlohmann::json::input_format_t::json, true);
  if (!parsed || !reader.problem.empty()) {
    error = reader.problem.empty() ? "is not a JSON object of key to value" : reader.problem;
    return std::nullopt;
  }
  if (refusedKeys) *refusedKeys = std::move(reader.refusedKeys);
  return std::vector<RemotePair>(std::make_move_iterator(reader.values.begin()),
                                 std::make_move_iterator(reader.values.end()));
}

std::optional<std::vector<RemotePair>> ReadRemoteConfigFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the remote configuration " + path.string();
    return std::nullopt;
  }
  std::stringstream text;
  // An empty file leaves the text empty, which the parser then refuses as invalid JSON.
  text << file.rdbuf();
  std::vector<std::string> refused;
  std::optional<std::vector<RemotePair>> pairs = ParseRemoteConfig(text.str(), error, &refused);
  if (!pairs) {
    error = "the remote configuration " + path.string() + " " + error + "; it was ignored";
    return std::nullopt;
  }
  // Refused values do not fail the file: the other pairs are still returned, and one warning gives
  // the count and the first key.
  if (!refused.empty()) {
    std::string line = "redline: the remote configuration " + path.string() + " gives " +
                       std::to_string(refused.size()) + " value(s) that are lists or objects, not numbers, texts " +
                       "or booleans (" + Shown(refused.front()) + (refused.size() > 1 ? " and others" : "") +
                       "); they were ignored";
    LogWarning(line);
  }
  return pairs;
}

// The first source that is set wins: the option, then the environment variable, then a file in the
// data directory. Only the last is checked for existence, so a mistyped option path is returned
// and fails at reading instead of silently giving way to another source.
std::filesystem::path ConfiguredRemoteConfigPath(const std::string& optionPath,
                                                 const std::function<const char*(const char*)>& env,
                                                 const std::filesystem::path& dataDirectory) {
  if (!optionPath.empty()) return optionPath;
  // A variable set to an empty text counts as unset.
  if (const char* fromEnv = env("REDLINE_REMOTE_CONFIG"); fromEnv && *fromEnv) return fromEnv;
  std::filesystem::path inData = dataDirectory / "remote-config.json";
  std::error_code ec;
  if (std::filesystem::is_regular_file(inData, ec)) return inData;
  // An empty path tells the caller that no configuration file was chosen.
  return {};
}

}  // namespace rl
