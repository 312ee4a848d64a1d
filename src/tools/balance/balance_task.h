// One unit of a balance run: a single race from a set profile, or a whole career from a fresh one.
// A task runs in a process of its own (the game's state is process-wide), on a fresh data
// directory, so its numbers depend on the task alone, never on what ran before it.
#pragma once

#include "game/autoplay/autoplay.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <iosfwd>
#include <string>

namespace rl::tools {

enum class TaskKind { Race, Career };

struct BalanceTask {
  TaskKind kind = TaskKind::Race;
  int index = 0;             // place in the whole run's task list (shards keep it)
  uint64_t seed = 1;         // the game's random numbers and the driver's dice
  std::string remoteConfig;  // path of the remote values, empty for the shipped defaults

  // A race: the profile it starts from.
  int level = 1;
  int car = 0;
  int engine = 0;
  int transmission = 0;

  // A career.
  game::AutoplayStrategy strategy = game::AutoplayStrategy::Never;
  double ads = 0.0;        // chance of watching an offered video
  int targetLevel = 60;    // ends once this level is won
  int maxRaces = 400;      // ... or after this many races
  int stallTries = 30;     // ... or after this many tries at one level
  int awayEvery = 0;       // after every this many races the player is away (0: never) ...
  double awayHours = 0.0;  // ... for this long, and comes back through the start screen
};

nlohmann::json TaskToJson(const BalanceTask& task);
/// The task, or an error text for a document that is not one.
bool TaskFromJson(const nlohmann::json& doc, BalanceTask& task, std::string& error);

/// Plays `task` in this process and writes one JSON line per race to `out` ({"row": ...}), then
/// for a career one summary line ({"career": ...}); problems go to `err`. Returns the exit status:
/// 0 done, 1 the game got stuck, 2 the task could not start.
int RunBalanceTask(const BalanceTask& task, std::ostream& out, std::ostream& err);

}  // namespace rl::tools
