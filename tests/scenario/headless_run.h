// Runs the redline executable headless on a fresh profile of its own, as a player's first launch,
// and reads back what its script printed.
#pragma once

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rl::testing {

struct HeadlessRun {
  int exitCode = -1;
  std::string out;
  std::string err;

  /// The value a `print PATH` line gave, null when the script printed none.
  nlohmann::json Printed(const std::string& path) const {
    std::istringstream lines(out);
    const std::string prefix = path + " = ";
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(prefix, 0) == 0) return nlohmann::json::parse(line.substr(prefix.size()));
    return nullptr;
  }

  /// The document of a `dump` that ended the script: from its first line to the end of the output.
  nlohmann::json Dumped() const {
    const size_t start = out.rfind("\n{\n");
    return nlohmann::json::parse(start == std::string::npos ? out : out.substr(start + 1), nullptr, false);
  }
};

/// `redline --headless --profile <fresh> <options>`, with `script` (when given) as its script.
/// With `profile`, the run uses that data directory instead and leaves it for the next run.
inline HeadlessRun RunRedline(const std::string& options, const std::string& script = "",
                              const std::filesystem::path& profile = {}) {
  namespace fs = std::filesystem;
  std::string dirTemplate = (fs::temp_directory_path() / "redline-scenario-XXXXXX").string();
  const fs::path dir = ::mkdtemp(dirTemplate.data());
  const fs::path profileDir = profile.empty() ? dir / "profile" : profile;
  std::string command =
      std::string("'") + REDLINE_EXE + "' --headless --profile '" + profileDir.string() + "' " + options;
  if (!script.empty()) {
    std::ofstream(dir / "script.txt") << script;
    command += " --script '" + (dir / "script.txt").string() + "'";
  }
  command += " >'" + (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "' </dev/null";
  HeadlessRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto slurp = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  run.out = slurp(dir / "out.txt");
  run.err = slurp(dir / "err.txt");
  fs::remove_all(dir);
  return run;
}

}  // namespace rl::testing
