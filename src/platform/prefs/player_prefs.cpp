/*
 * Gives the whole process one current preference store and routes the static PlayerPrefs calls to
 * it. Reads and writes go through store(), which yields the installed store or, failing that, an
 * in-memory one made on first need. Install swaps the current store and hands back the old one,
 * which is how ScopedPreferenceStore puts its own in place for its lifetime and restores the
 * earlier one afterwards.
 */
#include "platform/prefs/player_prefs.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace rl {
namespace {

std::unique_ptr<PreferenceStore>& Installed() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

std::unique_ptr<PreferenceStore>& Fallback() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

}  // namespace

PreferenceStore& PlayerPrefs::store() {
  if (Installed()) return *Installed();
  if (!Fallback()) Fallback() = PreferenceStore::OpenInMemory();
  return *Fallback();
}

// Ownership of the old store passes to the caller; dropping the result destroys it at once. The
// fallback goes too, so values set while nothing was installed are lost and references to it
// dangle.
std::unique_ptr<PreferenceStore> PlayerPrefs::Install(std::unique_ptr<PreferenceStore> store) {
  std::unique_ptr<PreferenceStore> previous = std::move(Installed());
  Installed() = std::move(store);
  Fallback().reset();
  return previous;
}

std::unique_ptr<PreferenceStore> PlayerPrefs::Uninstall() {
  return Install(nullptr);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const PrefValue* v = store().Find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : defaultValue;
}

// A key holding the int 3 gives defaultValue here, not 3.0, since get_if matches the stored type
// without converting.
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const PrefValue* v = store().Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const PrefValue* v = store().Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  store().Set(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  store().Set(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  store().Set(key, std::string(value));
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return store().Has(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  store().Delete(key);
}
void PlayerPrefs::DeleteAll() {
  store().DeleteAll();
}
std::vector<std::string> PlayerPrefs::Keys() {
  return store().Keys();
}

nlohmann::json PlayerPrefs::ValueToJson(const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const float* f = std::get_if<float>(&value)) {
    if (!std::isfinite(*f)) return static_cast<double>(*f);
    // 0.1f is shown as 0.1, so scripts compare it with the literal they wrote.
    char text[32];
    // to_chars gives the shortest digits that read back as the same float; widening 0.1f directly
    // would give 0.10000000149011612.
    auto [end, ec] = std::to_chars(text, text + sizeof text, *f);
    if (ec != std::errc()) return static_cast<double>(*f);
    *end = '\0';
    return std::strtod(text, nullptr);
  }
  return std::get<std::string>(value);
}

nlohmann::json PlayerPrefs::ToJson() {
  nlohmann::json out = nlohmann::json::object();
  store().ForEach([&](const std::string& key, const PrefValue& value) { out[key] = ValueToJson(value); });
  return out;
}

// [SECTION] test helper

ScopedPreferenceStore::ScopedPreferenceStore(Kind kind) {
  std::unique_ptr<PreferenceStore> store;
  if (kind == Kind::TemporaryDirectory) {
    std::string pattern = (std::filesystem::temp_directory_path() / "redline-prefs-XXXXXX").string();
    // mkdtemp replaces the X's in pattern in place, so afterwards it holds the real directory
    // name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    directory_ = pattern;
    std::string error;
    store = PreferenceStore::Open(directory_, &error);
    if (!store) throw std::runtime_error(error);
  } else {
    store = PreferenceStore::OpenInMemory();
  }
  previous_ = PlayerPrefs::Install(std::move(store));
}

ScopedPreferenceStore::~ScopedPreferenceStore() {
  // The temporary store that Install returns is dropped here, and so destroyed before its
  // directory is removed. Nested scopes must end in reverse order of creation, or the wrong store
  // comes back.
  PlayerPrefs::Install(std::move(previous_));
  if (!directory_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(directory_, ec);
  }
}

void ScopedPreferenceStore::Reopen() {
  if (directory_.empty()) return;
  // Close first, as a restart would, then open from disk.
  PlayerPrefs::Install(nullptr);
  std::string error;
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(directory_, &error);
  // On failure nothing is installed, so later calls use a fresh in-memory store.
  if (!store) throw std::runtime_error(error);
  PlayerPrefs::Install(std::move(store));
}

}  // namespace rl
