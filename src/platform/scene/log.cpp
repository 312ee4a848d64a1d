// Engine log sink.
#include "platform/scene/log.h"

#include <iostream>
#include <map>

namespace rl {
namespace {
// Created on first use, so logging works even during static initialisation. The map is ordered by
// id, so listeners are called in the order they were added.
std::map<int, std::function<void(LogLevel, const std::string&)>>& Listeners() {
  static std::map<int, std::function<void(LogLevel, const std::string&)>> listeners;
  return listeners;
}
bool gEcho = true;
// Counts up and is not reused, so removing an old id cannot drop a newer listener.
int gNextId = 1;

void Emit(LogLevel level, std::string_view line) {
  std::string text(line);
  if (gEcho) {
    std::ostream& out = level == LogLevel::Info ? std::cout : std::cerr;
    out << text << '\n';
  }
  // Runs whether or not echo is on, so silencing the output does not silence listeners.
  for (auto& [id, fn] : Listeners()) fn(level, text);
}
}  // namespace

void Log(std::string_view line) { Emit(LogLevel::Info, line); }
void LogWarning(std::string_view line) { Emit(LogLevel::Warning, line); }
void LogError(std::string_view line) { Emit(LogLevel::Error, line); }

int AddLogListener(std::function<void(LogLevel, const std::string&)> listener) {
  Listeners()[gNextId] = std::move(listener);
  return gNextId++;
}
void RemoveLogListener(int id) { Listeners().erase(id); }
void SetLogEcho(bool echo) { gEcho = echo; }

}  // namespace rl
