/*
 * Applies the launch options to the device services and exposes those services to automation
 * scripts. Installation runs once per engine: preferences first, then the random seed, the clock
 * and the language, and last the registration of state readers and the clock command. The readers
 * ask Device each time they run, so they report services swapped in later. Script commands reach
 * the clock through AutomatedClock, which replaces the current clock the first time it is needed.
 */
#include "platform/device/device_install.h"

#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/app/launch_options.h"
#include "platform/app/script_runner.h"
#include "platform/device/random.h"
#include "platform/prefs/prefs_install.h"
#include "platform/scene/log.h"
#include "platform/time/time.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <memory>

namespace rl {

namespace {

constexpr const char* kClockUsage = "clock set \"YYYY-MM-DD HH:MM:SS\" | clock advance SECONDS";

// Passed to the clock as a function, so that each Now() reads the elapsed time afresh.
double RealSecondsOfTheRun() {
  return Time::realtimeSinceStartup;
}

/// `clock set TEXT` (the words after `set`, quoted or not) and `clock advance SECONDS`.
void RunClockCommand(const ScriptLine& line) {
  // An unquoted date arrives as two words: "2026-06-01" and "10:00:00" are joined with one space
  // into the 19 characters ParseSortable expects.
  if (line.args.size() >= 2 && line.args[0] == "set") {
    std::string text = line.args[1];
    for (size_t i = 2; i < line.args.size(); ++i) text += " " + line.args[i];
    const std::optional<DateTime> now = ParseSortable(text);
    if (!now)
      throw ScriptError(2, "clock set: '" + text + "' is not a date and time of the form \"2026-06-01 10:00:00\"");
    // Reached only after the text has parsed, so a mistyped date leaves the current clock in
    // place.
    AutomatedClock().Set(*now);
    return;
  }
  if (line.args.size() == 2 && line.args[0] == "advance") {
    const std::string& text = line.args[1];
    int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "10s". A number too large for int64_t sets the error instead.
    if (error != std::errc() || end != text.data() + text.size())
      throw ScriptError(2, "clock advance: '" + text + "' is not a whole number of seconds");
    // The calendar's span (years 1 to 9999) is about 3.2e11 seconds; a larger step cannot land in it,
    // and checking first keeps the sum below from overflowing.
    constexpr int64_t kCalendarSeconds = 400'000'000'000;
    AutomationClock& clock = AutomatedClock();
    // The order matters: the two limits are tested before AddSeconds does its sum. IsValid then
    // catches smaller steps that leave the calendar, such as -1 from 0001-01-01 00:00:00, which
    // lands in year 0.
    if (seconds > kCalendarSeconds || seconds < -kCalendarSeconds || !clock.Now().AddSeconds(seconds).IsValid())
      throw ScriptError(2, "clock advance: " + text + " seconds would take the clock past the years 1 to 9999");
    clock.Advance(seconds);
    return;
  }
  throw ScriptError(2, std::string("usage: ") + kClockUsage);
}

}  // namespace

AutomationClock& AutomatedClock() {
  // Any other kind of clock, a test's fake included, fails this cast and is replaced below.
  if (auto* clock = dynamic_cast<AutomationClock*>(&Device::clock())) return *clock;
  // The old clock is read before the swap, so the time shown carries on without a jump. SetClock's
  // result is dropped, which destroys the old clock.
  auto clock = std::make_unique<AutomationClock>(Device::clock().Now(), &RealSecondsOfTheRun);
  AutomationClock& set = *clock;
  Device::SetClock(std::move(clock));
  return set;
}

nlohmann::json NotificationToJson(const LocalNotification& n) {
  return {{"channel", n.channel},
          {"title", n.title},
          {"body", n.body},
          {"fireTime", FormatSortable(n.fireTime)},
          {"repeatSeconds", n.repeatSeconds}};
}

nlohmann::json VibrationCueToJson(const VibrationCue& cue) {
  // Any kind other than Vibrate is written as a pattern, so a new kind needs its own branch here.
  if (cue.kind == VibrationCue::Kind::Vibrate) return {{"kind", "vibrate"}, {"ms", cue.milliseconds}};
  return {{"kind", "pattern"}, {"pattern", cue.patternMs}, {"repeat", cue.repeat}};
}

void RegisterDeviceAutomation(Engine& engine) {
  Automation& automation = engine.automation();
  automation.AddState("notifications", [] {
    // Starts as an explicit array, so that no notifications gives [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const LocalNotification& n : Device::notifications().scheduled()) list.push_back(NotificationToJson(n));
    return list;
  });
  automation.AddState("storeReview", [] { return nlohmann::json(Device::storeReview().requestCount()); });
  automation.AddState("vibrations", [] {
    nlohmann::json list = nlohmann::json::array();
    for (const VibrationCue& cue : Device::vibration().cues()) list.push_back(VibrationCueToJson(cue));
    return list;
  });
  automation.AddState("device", [] {
    return nlohmann::json{{"language", SystemLanguageName(Device::language())},
                          {"isMobilePlatform", Device::isMobilePlatform()},
                          {"mobileUtilitiesInitialized", Device::mobileUtilities().initialized()}};
  });
  automation.AddState("clock", [] {
    // Only looks at the clock's type; calling AutomatedClock here would install an automation
    // clock just by reading the state.
    return nlohmann::json{{"now", FormatSortable(Device::clock().Now())},
                          {"automated", dynamic_cast<const AutomationClock*>(&Device::clock()) != nullptr}};
  });
  automation.AddCommand("clock", kClockUsage, [](const ScriptLine& line, ScriptRunner&) { RunClockCommand(line); });
}

bool InstallDeviceServices(Engine& engine, const LaunchOptions& options) {
  // Comes first, so a profile that cannot be opened ends the call before the seed, clock or
  // language is touched.
  if (!InstallPreferences(engine, options)) return false;
  // Tests whether a seed was given, not its value, so a seed of 0 counts.
  if (options.seed) Random::InitState(*options.seed);
  if (!options.now.empty()) {
    const std::optional<DateTime> now = ParseSortable(options.now);
    if (!now) {
      LogError("redline: --now takes a date and time of the form \"2026-06-01 10:00:00\", not '" + options.now + "'");
      return false;
    }
    Device::SetClock(std::make_unique<AutomationClock>(*now, &RealSecondsOfTheRun));
  }
  // Unlike a bad date, an unknown language only warns, and the installation goes on.
  if (!options.language.empty() && !LanguageFromText(options.language))
    LogWarning("redline: unknown language '" + options.language + "'; the game shows its default language");
  // Storing the result fixes the language for the run: Device::language() finds it set and does
  // not detect again.
  Device::SetLanguage(DetectSystemLanguage(options.language, [](const char* name) { return std::getenv(name); }));
  RegisterDeviceAutomation(engine);
  return true;
}

}  // namespace rl
