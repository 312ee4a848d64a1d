// One remote value of any bytes (a cached copy or the `remote` command can hold bytes no JSON file
// can: NUL, invalid UTF-8), read by every getter.
#include "fuzz_keys.h"
#include "sdk/remote_config.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rl::RemoteConfig& config = rl::RemoteConfig::GetInstance();
  config.Reset();
  const std::string value(reinterpret_cast<const char*>(data), size);
  for (const char* key : rl::fuzz::kGameKeys) config.Apply({{key, value}});
  for (const char* key : rl::fuzz::kGameKeys) rl::fuzz::ReadWithEveryGetter(config, key);
  (void)rl::ParseRemoteBool(value);
  return 0;
}
