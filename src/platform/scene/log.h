// Engine log: plain lines on stderr, with a hook so tests and the automation layer can watch.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rl {

enum class LogLevel { Info, Warning, Error };

void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);

/// Receives every line after it is printed; returns an id for RemoveLogListener.
int AddLogListener(std::function<void(LogLevel, const std::string&)> listener);
void RemoveLogListener(int id);
/// Silences the stderr copy (tests that provoke errors on purpose); listeners still get lines.
void SetLogEcho(bool echo);

}  // namespace rl
