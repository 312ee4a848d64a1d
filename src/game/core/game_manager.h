// GameManager: the player's profile, every value a static property on the preference store, and
// the component that writes the first-run values and survives scene loads.
#pragma once

#include "game/core/profile_property.h"
#include "platform/scene/component.h"

#include <string>

namespace rl::game {

/// Player car templates 0..14: 0-5 ordinary, 6-11 boss cars, 12-14 event prizes.
inline constexpr int kCarCount = 15;

/// The car-ownership key of car `index` ("carLocked_3"); 1 means owned.
std::string CarLockedKey(int index);

/// What the guarded properties read while their key is absent.
namespace when_absent {
inline int One() {
  return 1;
}
/// The local date and time now, in the invariant culture's text form.
std::string Now();
inline std::string You() {
  return "You";
}
}  // namespace when_absent

class GameManager : public Component {
 public:
  static inline GameManager* instance = nullptr;

  // Mirror fields: each setter fills its mirror before writing the store; nothing reads them back.
  static inline int level = 0;
  static inline int eventLevel = 0;
  static inline int inEvent = 0;
  static inline int totalCoin = 0;
  static inline int isTutorialComplete = 0;
  static inline int engineUpgrade = 0;
  static inline int transmissionUpgrade = 0;
  static inline int offlineEarningUpgrade = 0;
  static inline int coolerUpgrade = 0;
  static inline int oilUpgrade = 0;
  static inline int offlineOrCooler = 0;
  static inline int driveMode = 0;
  static inline int soundLevel = 0;
  static inline int vibration = 0;
  static inline int joystick = 0;
  static inline int randomLevel = 0;
  static inline int levelStatus = 0;
  static inline int newCarReady = 0;
  static inline int sessionStart = 0;
  static inline int lastIntersititalShowLevel = 0;
  static inline float lastIntersititalShowTime = 0.0f;
  static inline std::string lastLogin;
  static inline std::string username;
  static inline int selectedCategoryPage = 0;
  static inline int selectedCarIndex = 0;
  static inline int myCarIndex = 0;
  static inline int tryAgainBoost = 0;
  static inline int nitroUsageCount = 0;
  static inline int telemetryChart = 0;

  static inline ProfileProperty<int> Level{"level", &level, &when_absent::One};
  static inline ProfileProperty<int> EventLevel{"eventLevel", &eventLevel, &when_absent::One};
  static inline ProfileProperty<int> InEvent{"inEvent", &inEvent};
  static inline ProfileProperty<int> TotalCoin{"totalCoin", &totalCoin};
  static inline ProfileProperty<int> Tutorial{"isTutorialComplete", &isTutorialComplete};
  static inline ProfileProperty<int> EngineUpgrade{"engineUpgrade", &engineUpgrade};
  static inline ProfileProperty<int> TransmissionUpgrade{"transmissionUpgrade", &transmissionUpgrade};
  static inline ProfileProperty<int> OfflineEarningUpgrade{"offlineEarningUpgrade", &offlineEarningUpgrade};
  static inline ProfileProperty<int> CoolerUpgrade{"coolerUpgrade", &coolerUpgrade};
  static inline ProfileProperty<int> OilUpgrade{"oilUpgrade", &oilUpgrade};
  static inline ProfileProperty<int> OfflineOrCooler{"offlineOrCooler", &offlineOrCooler};
  static inline ProfileProperty<int> DriveMode{"driveMode", &driveMode};
  static inline ProfileProperty<int> SoundLevel{"soundLevel", &soundLevel};
  static inline ProfileProperty<int> Vibration{"vibration", &vibration, &when_absent::One};
  static inline ProfileProperty<int> Joystick{"joystick", &joystick};
  static inline ProfileProperty<int> RandomLevel{"randomLevel", &randomLevel};
  static inline ProfileProperty<int> LevelStatus{"levelStatus", &levelStatus};
  static inline ProfileProperty<int> NewCarReady{"newCarReady", &newCarReady, &when_absent::One};
  static inline ProfileProperty<int> SessionStart{"sessionStart", &sessionStart, &when_absent::One};
  static inline ProfileProperty<int> LastIntersititalShowLevel{"lastIntersititalShowLevel", &lastIntersititalShowLevel,
                                                               &when_absent::One};
  static inline ProfileProperty<float> LastIntersititalShowTime{"lastIntersititalShowTime", &lastIntersititalShowTime};
  static inline ProfileProperty<std::string> LastLogin{"lastLogin", &lastLogin, &when_absent::Now};
  static inline ProfileProperty<std::string> Username{"username", &username, &when_absent::You};
  static inline ProfileProperty<int> SelectedCategoryPage{"selectedCategoryPage", &selectedCategoryPage};
  static inline ProfileProperty<int> SelectedCarIndex{"selectedCarIndex", &selectedCarIndex};
  static inline ProfileProperty<int> MyCarIndex{"myCarIndex", &myCarIndex};
  static inline ProfileProperty<int> TryAgainBoost{"tryAgainBoost", &tryAgainBoost};
  static inline ProfileProperty<int> NitroUsageCount{"nitroUsageCount", &nitroUsageCount};
  /// The result panel's race chart: 1 shown (also while absent), 0 hidden.
  static inline ProfileProperty<int> TelemetryChart{"telemetryChart", &telemetryChart, &when_absent::One};

  /// The creation work: keep the first copy across scene loads (a later copy removes itself), the
  /// car-ownership keys, then every absent first-run value.
  void Awake() override;
  void OnDestroy() override;

  /// Writes 0 to every absent car-ownership key, then owns car 0 whatever was stored.
  void CarUnlockPrefabs();

 private:
  static void WriteFirstRunValues();
};

}  // namespace rl::game
