// A remote configuration file of any bytes: read without recursion, every arriving value then read
// by every getter, as the reading sites do. Nothing may crash, hang or grow without bound.
#include "fuzz_keys.h"
#include "platform/scene/log.h"
#include "sdk/remote_config.h"
#include "sdk/remote_sources.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (rl::SetLogEcho(false), true);
  (void)quiet;
  std::string error;
  std::vector<std::string> refused;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto pairs = rl::ParseRemoteConfig(text, error, &refused);
  rl::RemoteConfig& config = rl::RemoteConfig::GetInstance();
  config.Reset();
  if (!pairs) return 0;
  config.Apply(*pairs);
  for (const rl::RemotePair& pair : *pairs) rl::fuzz::ReadWithEveryGetter(config, pair.first);
  for (const char* key : rl::fuzz::kGameKeys) rl::fuzz::ReadWithEveryGetter(config, key);
  return 0;
}
