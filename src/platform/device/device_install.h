// Puts the device services and the preference store in place for a run, with their automation state.
#pragma once

#include "platform/device/device.h"

#include <nlohmann/json_fwd.hpp>

namespace rl {

class Engine;
struct LaunchOptions;

/// The one call a run makes: opens the profile (PlayerPrefs), seeds Random from `--seed` when given,
/// starts the local clock at `--now` when given, fixes the language from `--lang` or the locale,
/// and adds the automation state `profile`, `notifications`, `storeReview`, `vibrations`, `device`
/// and `clock`, and the commands `pref` and `clock`. Returns false, with the reason on stderr, when
/// the profile cannot be opened or `--now` is not a date and time.
bool InstallDeviceServices(Engine& engine, const LaunchOptions& options);

/// Adds the device part of the automation state for whatever services are current (tests):
/// - `notifications`: each scheduled one, `channel`, `title`, `body`, `fireTime` (local
///   "YYYY-MM-DD HH:MM:SS"), `repeatSeconds`;
/// - `storeReview`: the number of review requests made;
/// - `vibrations`: each cue, `{"kind": "vibrate", "ms"}` or `{"kind": "pattern", "pattern", "repeat"}`;
/// - `device`: `language` (by name), `isMobilePlatform`, `mobileUtilitiesInitialized`;
/// - `clock`: `now` (local "YYYY-MM-DD HH:MM:SS"), `automated` (true once automation set it).
/// And the command `clock set "YYYY-MM-DD HH:MM:SS"` / `clock advance SECONDS`, which puts the
/// local clock on a date of the script's choosing (from then on it runs with the run's real time).
void RegisterDeviceAutomation(Engine& engine);

/// The local clock automation sets: the current one when automation already set it, else an
/// automation clock put in place at the device clock's time now.
AutomationClock& AutomatedClock();

/// The state's forms, one scheduled notification and one vibration cue.
nlohmann::json NotificationToJson(const LocalNotification& notification);
nlohmann::json VibrationCueToJson(const VibrationCue& cue);

}  // namespace rl
