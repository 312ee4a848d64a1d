// Every value a script printed under one path, for scripts that look at the same state more than once.
#pragma once

#include "scenario/headless_run.h"

#include <sstream>
#include <string>
#include <vector>

namespace rl::testing {

/// Every value a `print PATH` line gave, in the order printed.
inline std::vector<nlohmann::json> Samples(const HeadlessRun& run, const std::string& path) {
  std::vector<nlohmann::json> values;
  std::istringstream lines(run.out);
  const std::string prefix = path + " = ";
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix, 0) == 0) values.push_back(nlohmann::json::parse(line.substr(prefix.size())));
  return values;
}

}  // namespace rl::testing
