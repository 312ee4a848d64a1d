/*
 * Keeps typed values in an SQLite file with a full copy in memory: lookups are answered from
 * entries_, while a change first runs a prepared statement and then alters the copy. Opening goes
 * through PreferenceStoreOpener::TryOpen, which judges a file, loads it and prepares the
 * statements; a file classed as broken is moved aside and the open is tried once more. The
 * connection, its three statements and the map are the shared state. With no connection, changes
 * still reach the map but count as failed writes.
 */
#include "platform/prefs/preference_store.h"

#include "platform/prefs/broken_file.h"
#include "platform/prefs/own_database.h"
#include "platform/scene/log.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace fs = std::filesystem;

namespace rl {
namespace {

// How a failed open is handled: a broken file is moved aside and replaced, anything else (no
// permission, a lock held elsewhere, a full disk) is reported and leaves the file alone.
enum class OpenFailure { None, Broken, Fatal };

// The reason is filled in only when failure is not None.
struct Attempt {
  OpenFailure failure = OpenFailure::None;
  std::string reason;
};

// Extended result codes carry the primary code in their low byte, so the mask lets every variant
// match: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff gives 11, SQLITE_CORRUPT.
OpenFailure Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // a database of some other shape: our table cannot be read
      return OpenFailure::Broken;
    default:
      return OpenFailure::Fatal;
  }
}

// A failed open can leave no handle at all, and then only the generic text for the code is
// available. Call this before closing the connection, which holds the detailed message.
std::string Describe(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text.empty() ? sqlite3_errstr(rc) : text;
}

// The type is compared first, so int 1 and float 1.0 count as different and the new type gets
// written.
bool SameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    // Bitwise, so NaN matches itself and -0 differs from 0.
    float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof(float)) == 0;
  }
  return a == b;
}

// Returns only the result code; callers take the message from the connection through Describe.
int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

// Open's steps, with access to the store's internals.
struct PreferenceStoreOpener {
  // Leaves the store either fully open or closed again with a reason. For a file, everything up to
  // the journal switch only reads, so a rejected file can be kept unchanged.
  static Attempt TryOpen(PreferenceStore& store, const std::string& location, bool inMemory) {
    Attempt result;
    // The text is taken before CloseDatabase, because it belongs to the connection being closed.
    auto fail = [&](int rc, const std::string& what) {
      result.failure = Classify(rc);
      result.reason = what + ": " + Describe(store.db_, rc);
      store.CloseDatabase();
      return result;
    };
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(location.c_str(), &store.db_, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails, so this path has to close it
    // too.
    if (rc != SQLITE_OK) {
      result.failure = Classify(rc);
      result.reason = "cannot open: " + Describe(store.db_, rc);
      store.CloseDatabase();
      return result;
    }
    sqlite3_extended_result_codes(store.db_, 1);
    // A lock held elsewhere is waited on for up to two seconds. After that the busy code is
    // classed as Fatal, so a file in use is not moved aside by the steps that go through Classify.
    sqlite3_busy_timeout(store.db_, 2000);

    if (!inMemory) {
      // Judge the file before changing anything in it: a file moved aside must be kept as it was,
      // and closing must not fold a log into it or delete the log.
      sqlite3_db_config(store.db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      std::vector<std::string> problems;
      // A sound database answers with the single row "ok"; otherwise the rows describe the
      // problems. A file that is no database fails the query itself and is classed by its code.
      rc = QueryRows(store.db_, "PRAGMA integrity_check", problems);
      if (rc != SQLITE_OK) return fail(rc, "integrity check could not run");
      if (problems.size() != 1 || problems[0] != "ok") {
        result.failure = OpenFailure::Broken;
        result.reason = "integrity check failed: " + (problems.empty() ? std::string("no answer") : problems[0]);
        store.CloseDatabase();
        return result;
      }
      std::string error;
      // LoadIfPresent runs only once the file is recognised. It also reads the values here, so a
      // table that cannot be read is found before the file is altered.
      if (!IsOwnDatabase(store.db_, "Redline profile", "prefs", {"key", "kind", "value"}, error) ||
          !store.LoadIfPresent(&error)) {
        result.failure = OpenFailure::Broken;
        result.reason = error;
        store.CloseDatabase();
        return result;
      }

      std::vector<std::string> mode;
      rc = QueryRows(store.db_, "PRAGMA journal_mode=WAL", mode);
      if (rc != SQLITE_OK) return fail(rc, "cannot read");
      if (mode.empty() || mode[0] != "wal") {
        result.failure = OpenFailure::Fatal;
        result.reason = "cannot switch to write-ahead logging";
        store.CloseDatabase();
        return result;
      }
      // Each commit reaches the log before Set returns, so a killed or crashed game keeps every
      // acknowledged write; the log is synced at checkpoints rather than on every commit, which
      // would cost a disk flush per coin. A power cut may lose the last commits, never the file.
      rc = Exec(store.db_, "PRAGMA synchronous=NORMAL");
      if (rc != SQLITE_OK) return fail(rc, "cannot set durability");
      // The file is ours now: fold the log in when the store closes, as usual.
      sqlite3_db_config(store.db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    // The value column has no declared type, so SQLite keeps each value in the form it was bound.
    // The primary key is what the upsert's ON CONFLICT(key) relies on.
    rc = Exec(store.db_,
              "CREATE TABLE IF NOT EXISTS prefs ("
              " key TEXT PRIMARY KEY NOT NULL,"
              " kind INTEGER NOT NULL,"
              " value)");
    if (rc != SQLITE_OK) return fail(rc, "cannot create the table");
    std::string error;
    // upsert_ is already set when LoadIfPresent found the table. A new file and an in-memory
    // database get their statements here, since they cannot be prepared before the table exists.
    if (!store.upsert_ && (!store.Prepare(&error) || !store.Load(&error))) {
      result.failure = OpenFailure::Broken;
      result.reason = error;
      store.CloseDatabase();
      return result;
    }
    return result;
  }
};

// Makes at most two attempts: only a Broken first result leads to a second, and any failure of
// that one returns null.
std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& directory, std::string* error) {
  auto report = [&](const std::string& text) -> std::unique_ptr<PreferenceStore> {
    if (error) *error = text;
    return nullptr;
  };
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) return report("cannot create the data directory '" + directory.string() + "': " + ec.message());
  fs::path file = directory / kFileName;
  // A directory or other special file under the database's name is reported and not moved.
  if (fs::exists(file, ec) && !fs::is_regular_file(file, ec))
    return report("'" + file.string() + "' exists and is not a database file");

  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  store->path_ = file;
  Attempt first = PreferenceStoreOpener::TryOpen(*store, file.string(), false);
  if (first.failure == OpenFailure::None) return store;
  if (first.failure == OpenFailure::Fatal)
    return report("cannot use the profile database '" + file.string() + "' (" + first.reason + ")");

  std::string moveError;
  // The failed attempt has already closed its connection, so nothing here holds the file while it
  // is renamed. The same store object is used again because it carries brokenPath_.
  if (!MoveBrokenFileAside(file, store->brokenPath_, &moveError))
    return report("the profile database '" + file.string() + "' is unreadable (" + first.reason +
                  ") and could not be moved aside: " + moveError);
  Attempt second = PreferenceStoreOpener::TryOpen(*store, file.string(), false);
  if (second.failure != OpenFailure::None)
    return report("cannot create a new profile database '" + file.string() + "' (" + second.reason + ")");
  store->recoveryMessage_ = "the profile database '" + file.string() + "' could not be used (" + first.reason +
                            "); it was kept as '" + store->brokenPath_.string() + "' and a new profile was started";
  LogError("redline: " + store->recoveryMessage_);
  return store;
}

// Does not return null: if the database fails, the statements stay null, and each Set changes the
// map, counts as failed and leaves its entry unsaved.
std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  Attempt attempt = PreferenceStoreOpener::TryOpen(*store, ":memory:", true);
  if (attempt.failure != OpenFailure::None) {
    // Only an allocation failure gets here; the store still works from its in-memory copy.
    LogError("redline: in-memory preference database unavailable: " + attempt.reason);
  }
  return store;
}

PreferenceStore::~PreferenceStore() {
  CloseDatabase();
}

// Statements go before the connection, which could not be fully released while they exist.
// Pointers are cleared so that a second call, such as the destructor's after a failed open, does
// nothing.
void PreferenceStore::CloseDatabase() {
  for (sqlite3_stmt** statement : {&upsert_, &erase_, &eraseAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Also serves as a layout check: a missing column, or a key column without a uniqueness rule,
// makes a statement fail to compile. Statements prepared before the failure are left for
// CloseDatabase.
bool PreferenceStore::Prepare(std::string* error) {
  struct {
    sqlite3_stmt** statement;
    const char* sql;
  } const statements[] = {
      {&upsert_,
       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
       " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM prefs"},
  };
  for (const auto& s : statements) {
    int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
    if (rc != SQLITE_OK) {
      if (error) *error = std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

// A missing table counts as success, since a new file has none yet; TryOpen creates it later.
bool PreferenceStore::LoadIfPresent(std::string* error) {
  std::vector<std::string> tables;
  if (QueryRows(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", tables) != SQLITE_OK) {
    if (error) *error = std::string("cannot read the table layout: ") + sqlite3_errmsg(db_);
    return false;
  }
  return tables.empty() || (Prepare(error) && Load(error));
}

bool PreferenceStore::Load(std::string* error) {
  // An earlier attempt may have stopped halfway through a damaged table, so its rows are dropped
  // first.
  entries_.clear();
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    if (error) *error = std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
    return false;
  }
  int skipped = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    // The byte count is asked for after the text, so it measures the text form, and it keeps any
    // zero bytes inside the key.
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    int kind = sqlite3_column_int(select, 1);
    switch (kind) {
      case static_cast<int>(PrefType::Int): {
        sqlite3_int64 v = sqlite3_column_int64(select, 2);
        // SQLite integers have 64 bits. A value such as 2147483648, one above the int maximum, is
        // skipped and not cut down; its row stays in the table.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
          ++skipped;
          continue;
        }
        entries_[key] = Entry{static_cast<int>(v)};
        break;
      }
      case static_cast<int>(PrefType::Float):
        // SQLite stores NaN as NULL.
        entries_[key] =
            Entry{sqlite3_column_type(select, 2) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                                : static_cast<float>(sqlite3_column_double(select, 2))};
        break;
      case static_cast<int>(PrefType::String): {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        entries_[key] = Entry{std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)))};
        break;
      }
      default:
        ++skipped;
    }
  }
  sqlite3_finalize(select);
  // rc still holds the last step's result, so a read that broke off midway is told apart from the
  // normal end of the rows.
  if (rc != SQLITE_DONE) {
    if (error) *error = std::string("cannot read the stored values: ") + sqlite3_errmsg(db_);
    return false;
  }
  if (skipped > 0)
    LogWarning("redline: " + std::to_string(skipped) + " stored preference(s) of an unknown kind were left unread");
  return true;
}

// Runs a bound statement once and counts the outcome. A null statement means there is no database,
// which is counted without a log line for each write.
bool PreferenceStore::Step(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
  if (!statement) {
    ++failedWrites_;
    return false;
  }
  int rc = sqlite3_step(statement);
  // Without the reset the statement could not be bound again for the next call. Clearing the
  // bindings keeps one call's values out of the next.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) {
    ++databaseWrites_;
    return true;
  }
  ++failedWrites_;
  LogError("redline: could not " + std::string(what) + " preference '" + std::string(key) +
           "': " + sqlite3_errmsg(db_));
  return false;
}

// The pointer leads into the map: a later Set of the same key changes what it shows, and deleting
// the key makes it invalid.
const PrefValue* PreferenceStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second.value;
}

void PreferenceStore::Set(std::string_view key, PrefValue value) {
  auto it = entries_.find(key);
  // An unsaved entry does not take this shortcut, so setting the same value again retries the
  // write.
  if (it != entries_.end() && it->second.saved && SameValue(it->second.value, value)) return;

  bool saved = false;
  if (upsert_) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(TypeOf(value)));
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      // Widening to double loses nothing, so 0.1f is the same float again after Load narrows it.
      sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
  }
  // Called even without a statement, so that the failure is counted. The value is moved into the
  // map only after this.
  saved = Step(upsert_, "save", key);
  // The run goes on with the new value even when the disk refused it (reported above).
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), Entry{std::move(value), saved});
  } else {
    it->second = Entry{std::move(value), saved};
  }
}

// The result tells whether the key was in the copy, not whether the database accepted the
// deletion; a refusal shows in failedWrites_.
bool PreferenceStore::Delete(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  if (erase_) sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  Step(erase_, "delete", key);
  entries_.erase(it);
  return true;
}

void PreferenceStore::DeleteAll() {
  // The star is only a label for the log. The statement runs even when the map is empty, so it
  // also covers rows that Load skipped.
  Step(eraseAll_, "delete", "*");
  entries_.clear();
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) keys.push_back(key);
  return keys;
}

// Without a database there is nothing to check and the answer is false.
bool PreferenceStore::CheckIntegrity() const {
  if (!db_) return false;
  std::vector<std::string> rows;
  return QueryRows(db_, "PRAGMA integrity_check", rows) == SQLITE_OK && rows.size() == 1 && rows[0] == "ok";
}

}  // namespace rl
