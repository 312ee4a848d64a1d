// Puts the device services and the preference store in place for a run, with their automation state.
#pragma once

#include "platform/device/device.h"

#include <nlohmann/json.hpp>

namespace rl {

class Engine;
struct LaunchOptions;

/// The one call a run makes: opens the profile (PlayerPrefs), seeds Random from `--seed` when given,
/// fixes the language from `--lang` or the locale, and adds the automation state `profile`,
/// `notifications`, `storeReview`, `vibrations` and `device`, and the command `pref`. Returns false,
/// with the reason on stderr, when the profile cannot be opened.
bool InstallDeviceServices(Engine& engine, const LaunchOptions& options);

/// Adds the device part of the automation state for whatever services are current (tests):
/// - `notifications`: each scheduled one, `channel`, `title`, `body`, `fireTime` (local
///   "YYYY-MM-DD HH:MM:SS"), `repeatSeconds`;
/// - `storeReview`: the number of review requests made;
/// - `vibrations`: each cue, `{"kind": "vibrate", "ms"}` or `{"kind": "pattern", "pattern", "repeat"}`;
/// - `device`: `language` (by name), `isMobilePlatform`, `mobileUtilitiesInitialized`.
void RegisterDeviceAutomation(Engine& engine);

/// The state's forms, one scheduled notification and one vibration cue.
nlohmann::json NotificationToJson(const LocalNotification& notification);
nlohmann::json VibrationCueToJson(const VibrationCue& cue);

}  // namespace rl
