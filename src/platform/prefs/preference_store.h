// PreferenceStore: typed values under string keys in an SQLite database, every write durable at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rl {

/// A stored value keeps the type it was written with.
using PrefValue = std::variant<int, float, std::string>;

enum class PrefType { Int = 0, Float = 1, String = 2 };

inline PrefType TypeOf(const PrefValue& value) {
  return static_cast<PrefType>(value.index());
}

/// The store behind PlayerPrefs. Reads come from an in-memory copy that is loaded at open and kept
/// equal to the database; every change is committed (and synced) before the call returns.
/// Main thread only.
class PreferenceStore {
 public:
  /// The database's file name inside the data directory.
  static constexpr const char* kFileName = "profile.db";

  /// Opens (or creates) `directory`/profile.db, creating the directory when missing. A file that is
  /// not a readable database or fails its integrity check is renamed to
  /// "profile.db.broken-<timestamp>" (its write-ahead log beside it) and a new one is created;
  /// the store then carries a recoveryMessage(), printed once on stderr. Returns null, with the reason
  /// in `error`, when no database can be opened there at all (the directory is not writable, the file
  /// is locked or is not a file).
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& directory, std::string* error = nullptr);
  /// A store that lives as long as the object (tests, runs without a profile).
  static std::unique_ptr<PreferenceStore> OpenInMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// The stored value, or null when the key is absent.
  const PrefValue* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  /// Stores `value`, replacing a value of any type. A value equal to the stored one (same type, same
  /// bits) is not written again.
  void Set(std::string_view key, PrefValue value);
  /// Removes the key; false when it was absent.
  bool Delete(std::string_view key);
  void DeleteAll();
  /// Every key, in ascending byte order.
  std::vector<std::string> Keys() const;
  size_t size() const { return entries_.size(); }
  /// Every entry, in key order.
  template <typename Fn>
  void ForEach(Fn&& fn) const {
    for (const auto& [key, entry] : entries_) fn(key, entry.value);
  }

  /// Runs the database's full integrity check; true when it finds nothing wrong.
  bool CheckIntegrity() const;
  /// What happened when a broken database was moved aside at open; empty otherwise.
  const std::string& recoveryMessage() const { return recoveryMessage_; }
  /// Where the broken database went; empty when nothing was moved.
  const std::filesystem::path& brokenPath() const { return brokenPath_; }
  /// The database file; empty for an in-memory store.
  const std::filesystem::path& path() const { return path_; }
  /// Writes the database refused since open (disk full, I/O error); each is reported on stderr.
  int failedWrites() const { return failedWrites_; }
  /// Changes committed to the database since open (unchanged writes skipped do not count).
  int64_t databaseWrites() const { return databaseWrites_; }

 private:
  struct Entry {
    PrefValue value;
    bool saved = true;  // false after a failed write, so the same value is tried again
  };

  PreferenceStore() = default;
  bool Prepare(std::string* error);
  bool Load(std::string* error);
  /// Prepare and Load when the prefs table exists; reads only, so a file found not to be ours is
  /// left exactly as it was.
  bool LoadIfPresent(std::string* error);
  bool Step(sqlite3_stmt* statement, std::string_view what, std::string_view key);
  void CloseDatabase();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  std::map<std::string, Entry, std::less<>> entries_;
  std::filesystem::path path_;
  std::filesystem::path brokenPath_;
  std::string recoveryMessage_;
  int failedWrites_ = 0;
  int64_t databaseWrites_ = 0;

  friend struct PreferenceStoreOpener;
};

}  // namespace rl
