// Runs balance tasks in processes of their own, a number at a time, and shows the progress.
#pragma once

#include "tools/balance/balance_task.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace rl::tools {

/// What each task wrote, one JSON document per line, in task order.
struct PoolResult {
  std::vector<std::vector<nlohmann::json>> lines;
  /// One text per task that failed (its exit status and last words), empty when all went well.
  std::vector<std::string> failures;
  double seconds = 0.0;  // wall-clock time of the whole run
  long long races = 0;
};

/// Runs every task as `program balance task JSON`, at most `jobs` at once. `raceTotal` is the
/// number of races expected (0 when not known ahead, as for careers): the progress line then
/// counts tasks for the time left.
PoolResult RunPool(const std::string& program, const std::vector<BalanceTask>& tasks, int jobs, long long raceTotal);

/// The running program's own file, for starting copies of it.
std::string ProgramPath();

}  // namespace rl::tools
