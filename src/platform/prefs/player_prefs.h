// PlayerPrefs: the game's key-value profile calls, on the installed PreferenceStore.
#pragma once

#include "platform/prefs/preference_store.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

/// Static access to the current store. A missing key, or a key stored with another type, reads as
/// the default. Without an installed store the calls use a private in-memory one, so code under
/// test never needs a profile on disk.
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Every stored key, sorted.
  static std::vector<std::string> Keys();

  /// Every stored key with its value as JSON of its type: integers as integers, floats as numbers
  /// (the shortest decimal that reads back as the same float), texts as strings.
  static nlohmann::json ToJson();
  /// One value as JSON (null when absent).
  static nlohmann::json ValueToJson(const PrefValue& value);

  /// The store the calls use now.
  static PreferenceStore& store();
  /// Makes `store` current and returns the one it replaces (null when none was installed).
  static std::unique_ptr<PreferenceStore> Install(std::unique_ptr<PreferenceStore> store);
  /// Removes the installed store; later calls use a fresh in-memory one.
  static std::unique_ptr<PreferenceStore> Uninstall();
};

/// Test helper: a store of its own for the object's lifetime, in memory or in a new temporary
/// directory (removed afterwards); the store installed before comes back at destruction.
class ScopedPreferenceStore {
 public:
  enum class Kind { InMemory, TemporaryDirectory };
  explicit ScopedPreferenceStore(Kind kind = Kind::InMemory);
  ~ScopedPreferenceStore();
  ScopedPreferenceStore(const ScopedPreferenceStore&) = delete;
  ScopedPreferenceStore& operator=(const ScopedPreferenceStore&) = delete;

  PreferenceStore& store() { return PlayerPrefs::store(); }
  /// The temporary data directory; empty for an in-memory store.
  const std::filesystem::path& directory() const { return directory_; }
  /// Closes and opens the store again from its directory (a restart of the game).
  void Reopen();

 private:
  std::unique_ptr<PreferenceStore> previous_;
  std::filesystem::path directory_;
};

}  // namespace rl
