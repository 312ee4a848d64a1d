// `redline balance`: plays many headless races and careers on every core and writes what came of
// them as CSV and JSON, with charts for designers.
#pragma once

#include <string>
#include <vector>

namespace rl::tools {

/// The arguments after `balance`; returns the exit status (0 done, 1 a task failed, 2 bad options
/// or input).
int RunBalance(const std::vector<std::string>& args);

/// `redline balance --help`.
std::string BalanceUsage();

}  // namespace rl::tools
