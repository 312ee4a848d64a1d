/*
 * Picks the data directory by trying its sources in order and returning at the first usable one;
 * the password database is read only when HOME is unset or empty.
 */
#include "platform/prefs/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace rl {
namespace {

std::string HomeFromPasswd() {
  // The strings in entry point into this buffer, so the path is copied into the returned string
  // before the buffer goes.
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

}  // namespace rl
