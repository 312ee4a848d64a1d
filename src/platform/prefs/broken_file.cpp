#include "platform/prefs/broken_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace fs = std::filesystem;

namespace rl {
namespace {

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames without ever replacing an existing file.
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::string* error) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  int err = errno;
  if (err == EINVAL || err == ENOSYS) {
    // A file system without the no-replace rename: check, then rename.
    std::error_code ec;
    if (fs::exists(to, ec)) {
      err = EEXIST;
    } else if (std::rename(from.c_str(), to.c_str()) == 0) {
      return true;
    } else {
      err = errno;
    }
  }
  if (error) *error = std::strerror(err);
  errno = err;
  return false;
}

}  // namespace

bool MoveBrokenFileAside(const fs::path& file, fs::path& movedTo, std::string* error) {
  std::string base = file.string() + ".broken-" + Timestamp();
  for (int attempt = 1; attempt < 1000; ++attempt) {
    fs::path target = attempt == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
    std::error_code ec;
    if (fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec)) continue;
    if (!RenameNoReplace(file, target, error)) {
      if (errno == EEXIST) continue;
      return false;
    }
    movedTo = target;
    // The -shm file is only an index of the log, rebuilt from it; an empty log holds nothing.
    fs::path wal = file.string() + "-wal";
    if (fs::exists(wal, ec) && fs::file_size(wal, ec) > 0) {
      if (!RenameNoReplace(wal, target.string() + "-wal", error)) return false;
    } else {
      fs::remove(wal, ec);
    }
    fs::remove(file.string() + "-shm", ec);
    return true;
  }
  if (error) *error = "no free name to move it to";
  return false;
}

}  // namespace rl
