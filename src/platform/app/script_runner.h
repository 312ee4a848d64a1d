// ScriptRunner: drives the engine from an automation script, one command a line.
// Exit status: 0 ran to its end, 1 an `expect` failed, 2 a bad script or command.
#pragma once

#include "platform/app/automation.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace rl {

class Engine;

class ScriptRunner {
 public:
  /// `frameDt`: the fixed frame time of the run, in seconds.
  ScriptRunner(Engine& engine, double frameDt, std::ostream& out, std::ostream& err);

  int Run(std::istream& script, const std::string& scriptName);
  /// Runs one line (no line number prefix in errors); throws ScriptError.
  void RunLine(const std::string& text, int lineNumber = 0);

  /// Runs `count` frames at the run's frame time (stops early if the game quits).
  void RunFrames(int count);

  Engine& engine() { return engine_; }
  double frameDt() const { return frameDt_; }
  std::ostream& out() { return out_; }

  /// Splits a line into the command word, its arguments and the raw rest.
  static ScriptLine Parse(const std::string& text, int lineNumber);

 private:
  Engine& engine_;
  double frameDt_;
  std::ostream& out_;
  std::ostream& err_;
};

/// Adds the commands and state every run has: frames, wait, print, expect, dump, load;
/// state `scene` and `time`.
void RegisterCoreAutomation(Engine& engine);

/// Compares `found` with `expected` by `op` (==, !=, <, <=, >, >=); numbers compare as numbers.
/// Throws ScriptError(2) for an unknown operator.
bool CompareJson(const nlohmann::json& found, const std::string& op, const nlohmann::json& expected);

}  // namespace rl
