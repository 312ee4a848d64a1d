#include "sdk/sdk_install.h"

#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/app/launch_options.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/log.h"
#include "sdk/ads_install.h"
#include "sdk/corvane.h"
#include "sdk/remote_config.h"
#include "sdk/remote_sources.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <random>

namespace rl {
namespace {

std::string NewSessionId() {
  // Outside the game's seeded generator, so a session id never shifts a seeded run.
  std::random_device device;
  std::uniform_int_distribution<uint32_t> hex(0, 15);
  std::string id;
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[hex(device)];
  return id;
}

void LoadRemoteConfig(const LaunchOptions& options, const std::filesystem::path& dataDirectory) {
  RemoteConfig& config = RemoteConfig::GetInstance();
  std::string error;
  std::unique_ptr<RemoteConfigCache> cache = RemoteConfigCache::Open(dataDirectory, &error);
  if (cache)
    config.Apply(cache->Load());
  else
    LogWarning("redline: " + error);

  std::filesystem::path source = ConfiguredRemoteConfigPath(
      options.remoteConfigPath, [](const char* name) { return std::getenv(name); }, dataDirectory);
  if (source.empty()) return;
  std::optional<std::vector<RemotePair>> pairs = ReadRemoteConfigFile(source, error);
  if (!pairs) {
    LogWarning("redline: " + error);
    return;
  }
  config.Apply(*pairs);
  if (cache && !cache->Save(config.variables))
    LogWarning("redline: the remote configuration could not be cached for the next run");
}

}  // namespace

void RegisterSdkAutomation(Engine& engine) {
  Automation& automation = engine.automation();
  automation.AddState("remote", [] {
    nlohmann::json table = nlohmann::json::object();
    for (const auto& [key, value] : RemoteConfig::GetInstance().variables)
      table[key] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    return table;
  });
  automation.AddState("analytics", [] {
    nlohmann::json list = nlohmann::json::array();
    for (const AnalyticsEvent& event : Corvane::events()) list.push_back(Corvane::ToJson(event));
    return list;
  });
  // The value arrives as text, as a server would send it (words after the key joined by one space,
  // "" for the empty text); the game reads remote values when a scene starts, so a change shows at
  // the next scene start.
  automation.AddCommand("remote", "remote KEY VALUE", [](const ScriptLine& line, ScriptRunner&) {
    if (line.args.size() < 2) throw ScriptError(2, "usage: remote KEY VALUE");
    std::string value = line.args[1];
    for (size_t i = 2; i < line.args.size(); ++i) value += " " + line.args[i];
    RemoteConfig::GetInstance().Apply({{line.args[0], value}});
  });
}

void InstallSdk(Engine& engine, const LaunchOptions& options, const std::filesystem::path& dataDirectory) {
  LoadRemoteConfig(options, dataDirectory);
  Corvane::SetLog(std::make_unique<AnalyticsLog>(dataDirectory / AnalyticsLog::kFileName, NewSessionId()));
  if (const std::string& recovered = PlayerPrefs::store().recoveryMessage(); !recovered.empty())
    Corvane::log()->AppendNotice("profile_store_recovered", recovered);
  RegisterSdkAutomation(engine);
  InstallAds(engine, options);
}

}  // namespace rl
