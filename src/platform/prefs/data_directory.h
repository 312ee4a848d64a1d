// Where the game keeps its profile and logs on this machine.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rl {

/// The data directory of a run, without touching the disk: `profileDir` (`--profile DIR`) when given,
/// else $XDG_DATA_HOME/redline, else ~/.local/share/redline. `env` returns an environment variable
/// (null when unset). $XDG_DATA_HOME counts only when it is an absolute path, as the XDG rules say.
std::string ResolveDataDirectory(std::string_view profileDir, const std::function<const char*(const char*)>& env);

}  // namespace rl
