/*
 * Seeds the preference store at startup and keeps one GameManager alive across scene loads. Awake
 * settles which copy stays, then fills the car-ownership keys and the first-run values. Both
 * passes write absent keys only, apart from car 0, so saved progress survives a later launch.
 */
#include "game/core/game_manager.h"

#include "platform/device/device.h"
#include "platform/scene/game_object.h"

namespace rl::game {

std::string CarLockedKey(int index) {
  return "carLocked_" + std::to_string(index);
}

std::string when_absent::Now() {
  return FormatInvariant(Device::clock().Now());
}

void GameManager::Awake() {
  if (instance) {
    Object::Destroy(&gameObject());
  } else {
    instance = this;
    Object::DontDestroyOnLoad(&gameObject());
  }
  // Runs in a duplicate copy too; by then the keys exist, so the repeat only stores 1 for car 0
  // again.
  CarUnlockPrefabs();
  WriteFirstRunValues();
}

void GameManager::OnDestroy() {
  // A duplicate that is going away must not clear the pointer to the copy that stays.
  if (instance == this) instance = nullptr;
}

void GameManager::CarUnlockPrefabs() {
  for (int n = 0; n < kCarCount; ++n)
    if (!PlayerPrefs::HasKey(CarLockedKey(n))) PlayerPrefs::SetInt(CarLockedKey(n), 0);
  PlayerPrefs::SetInt(CarLockedKey(0), 1);
}

void GameManager::WriteFirstRunValues() {
  // Straight to the store, in this order; the mirrors stay untouched.
  auto intIfAbsent = [](const char* key, int value) {
    // Once stored, a value here replaces the property's own absent default: newCarReady reads 1
    // while absent but 0 after this, and soundLevel goes from 0 to 1.
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
  };
  intIfAbsent("nitroUsageCount", 0);
  intIfAbsent("soundLevel", 1);
  intIfAbsent("joystick", 1);
  intIfAbsent("vibration", 1);
  intIfAbsent("driveMode", 0);
  intIfAbsent("level", 1);
  intIfAbsent("eventLevel", 1);
  intIfAbsent("inEvent", 0);
  intIfAbsent("lastIntersititalShowLevel", 0);
  if (!PlayerPrefs::HasKey("lastIntersititalShowTime")) PlayerPrefs::SetFloat("lastIntersititalShowTime", 0.0f);
  intIfAbsent("newCarReady", 0);
  intIfAbsent("randomLevel", 0);
  intIfAbsent("totalCoin", 0);
  intIfAbsent("isTutorialComplete", 0);
  intIfAbsent("engineUpgrade", 0);
  intIfAbsent("transmissionUpgrade", 0);
  intIfAbsent("coolerUpgrade", 0);
  intIfAbsent("oilUpgrade", 0);
  intIfAbsent("offlineEarningUpgrade", 0);
  if (!PlayerPrefs::HasKey("lastLogin")) PlayerPrefs::SetString("lastLogin", when_absent::Now());
  if (!PlayerPrefs::HasKey("username")) PlayerPrefs::SetString("username", "You");
  intIfAbsent("levelStatus", 0);
  intIfAbsent("selectedCategoryPage", 0);
  intIfAbsent("selectedCarIndex", 0);
  intIfAbsent("myCarIndex", 0);
  intIfAbsent("tryAgainBoost", 0);
  intIfAbsent("isEverEnteredTheEvent", 0);
}

}  // namespace rl::game
