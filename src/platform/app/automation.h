// Automation: the state document that scripts read, and the script commands each subsystem adds.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

class Engine;
class ScriptRunner;

/// A script command's failure: exit code 1 (a failed check) or 2 (a bad script).
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int exitCode, const std::string& message) : std::runtime_error(message), exitCode_(exitCode) {}
  int exitCode() const { return exitCode_; }

 private:
  int exitCode_;
};

/// One script line: the command word, its whitespace-separated arguments (double quotes group
/// words and are removed), and the raw text after the command word.
struct ScriptLine {
  int number = 0;
  std::string command;
  std::vector<std::string> args;
  std::string rest;
};

class Automation {
 public:
  using StateFn = std::function<nlohmann::json()>;
  using CommandFn = std::function<void(const ScriptLine& line, ScriptRunner& runner)>;

  struct Command {
    std::string usage;
    CommandFn run;
  };

  /// Adds (or replaces) the top-level state key `key`.
  void AddState(const std::string& key, StateFn fn) { state_[key] = std::move(fn); }
  /// The whole state document.
  nlohmann::json State() const;
  /// One value by dotted path (list items by index); null when the path does not exist.
  nlohmann::json Lookup(std::string_view path) const;

  void AddCommand(const std::string& name, std::string usage, CommandFn fn) {
    commands_[name] = Command{std::move(usage), std::move(fn)};
  }
  const Command* FindCommand(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, Command>& commands() const { return commands_; }

 private:
  std::map<std::string, StateFn> state_;
  std::map<std::string, Command> commands_;
};

/// Walks a dotted path into a JSON document; null when a step is missing.
nlohmann::json JsonAtPath(const nlohmann::json& root, std::string_view path);

}  // namespace rl
