#include "platform/device/device_install.h"

#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/app/launch_options.h"
#include "platform/device/random.h"
#include "platform/prefs/prefs_install.h"
#include "platform/scene/log.h"

#include <cstdlib>

namespace rl {

nlohmann::json NotificationToJson(const LocalNotification& n) {
  return {{"channel", n.channel},
          {"title", n.title},
          {"body", n.body},
          {"fireTime", FormatSortable(n.fireTime)},
          {"repeatSeconds", n.repeatSeconds}};
}

nlohmann::json VibrationCueToJson(const VibrationCue& cue) {
  if (cue.kind == VibrationCue::Kind::Vibrate) return {{"kind", "vibrate"}, {"ms", cue.milliseconds}};
  return {{"kind", "pattern"}, {"pattern", cue.patternMs}, {"repeat", cue.repeat}};
}

void RegisterDeviceAutomation(Engine& engine) {
  Automation& automation = engine.automation();
  automation.AddState("notifications", [] {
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
}

bool InstallDeviceServices(Engine& engine, const LaunchOptions& options) {
  if (!InstallPreferences(engine, options)) return false;
  if (options.seed) Random::InitState(*options.seed);
  if (!options.language.empty() && !LanguageFromText(options.language))
    LogWarning("redline: unknown language '" + options.language + "'; the game shows its default language");
  Device::SetLanguage(DetectSystemLanguage(options.language, [](const char* name) { return std::getenv(name); }));
  RegisterDeviceAutomation(engine);
  return true;
}

}  // namespace rl
