// Moving a database that cannot be used out of the way, kept byte for byte for a later look.
#pragma once

#include <filesystem>
#include <string>

namespace rl {

/// Moves `file` and its write-ahead log to "<name>.broken-<timestamp>" (with a counter when that name
/// is taken), never replacing a file. The log must go with it: left behind it would be replayed
/// into a new database of the same name. False with the reason in `error` when it cannot.
bool MoveBrokenFileAside(const std::filesystem::path& file, std::filesystem::path& movedTo, std::string* error);

}  // namespace rl
