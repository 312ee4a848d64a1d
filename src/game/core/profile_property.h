// ProfileProperty: one stored profile value as a static property that reads and writes the
// preference store on every access (`int l = GameManager::Level; GameManager::Level = l + 1;`).
#pragma once

#include "platform/prefs/player_prefs.h"

#include <string>
#include <type_traits>
#include <utility>

namespace rl::game {

template <typename T>
class ProfileProperty {
 public:
  /// `mirror`: the static field the setter fills before writing; `whenAbsent`: what a read returns
  /// while the key is absent (null: the store's 0, 0.0 or empty text).
  constexpr ProfileProperty(const char* key, T* mirror, T (*whenAbsent)() = nullptr)
      : key_(key), mirror_(mirror), whenAbsent_(whenAbsent) {}

  T Get() const {
    if (whenAbsent_ && !PlayerPrefs::HasKey(key_)) return whenAbsent_();
    if constexpr (std::is_same_v<T, int>) {
      return PlayerPrefs::GetInt(key_);
    } else if constexpr (std::is_same_v<T, float>) {
      return PlayerPrefs::GetFloat(key_);
    } else {
      return PlayerPrefs::GetString(key_);
    }
  }
  operator T() const { return Get(); }

  /// Fills the mirror, then stores the mirror's value.
  ProfileProperty& operator=(T value) {
    *mirror_ = std::move(value);
    if constexpr (std::is_same_v<T, int>) {
      PlayerPrefs::SetInt(key_, *mirror_);
    } else if constexpr (std::is_same_v<T, float>) {
      PlayerPrefs::SetFloat(key_, *mirror_);
    } else {
      PlayerPrefs::SetString(key_, *mirror_);
    }
    return *this;
  }
  /// `A = B` between two properties copies the value, never the key.
  ProfileProperty& operator=(const ProfileProperty& other) { return *this = other.Get(); }
  ProfileProperty(const ProfileProperty&) = delete;

  const char* key() const { return key_; }

 private:
  const char* key_;
  T* mirror_;
  T (*whenAbsent_)();
};

}  // namespace rl::game
