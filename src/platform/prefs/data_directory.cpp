#include "platform/prefs/data_directory.h"

#include "platform/app/launch_options.h"
#include "platform/scene/log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace rl {
namespace {

std::string HomeFromPasswd() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

}  // namespace

std::string ResolveDataDirectory(std::string_view profileDir, const std::function<const char*(const char*)>& env) {
  if (!profileDir.empty()) return std::string(profileDir);
  const char* xdg = env("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (std::filesystem::path(xdg) / "redline").string();
  const char* home = env("HOME");
  std::string homeDir = home && home[0] ? std::string(home) : HomeFromPasswd();
  if (homeDir.empty()) homeDir = ".";  // no home at all: keep the profile beside the game
  return (std::filesystem::path(homeDir) / ".local" / "share" / "redline").string();
}

std::string DataDirectory() {
  std::string dir =
      ResolveDataDirectory(LaunchOptions::Current().profileDir, [](const char* name) { return std::getenv(name); });
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    static bool reported = false;
    if (!reported) LogError("redline: cannot create the data directory '" + dir + "': " + ec.message());
    reported = true;
  }
  return dir;
}

}  // namespace rl
