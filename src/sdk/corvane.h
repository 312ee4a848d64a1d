// Corvane: the analytics calls the game makes, each a fire-and-forget event.
#pragma once

#include "sdk/params.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

/// One event as the game handed it over.
struct AnalyticsEvent {
  std::string type;
  int32_t level = 0;
  std::optional<Params> params;
};

/// Where delivered events go: one JSON line each (type, level, params, time, session) appended to
/// analytics.jsonl in the data directory. A line that cannot be written is reported once on stderr
/// and the game goes on.
class AnalyticsLog {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  AnalyticsLog(std::filesystem::path path, std::string sessionId);

  void Append(const AnalyticsEvent& event);
  /// An SDK notice that is not a game event (a profile moved aside, ...), with its own type.
  void AppendNotice(std::string_view type, std::string_view message);

  const std::filesystem::path& path() const { return path_; }
  const std::string& sessionId() const { return sessionId_; }

 private:
  void Write(nlohmann::json record);
  std::filesystem::path path_;
  std::string sessionId_;
  std::ofstream out_;
  bool reportedFailure_ = false;
};

class Corvane {
 public:
  static inline const std::string LEVEL_STARTED = "level_started";
  static inline const std::string LEVEL_COMPLETED = "level_completed";
  static inline const std::string LEVEL_FAILED = "level_failed";

  /// Keeps `level` as the current level, then sends "level_started".
  static void LevelStarted(int32_t level, const Params* params = nullptr);
  static void LevelCompleted(int32_t level, const Params* params = nullptr);
  static void LevelFailed(int32_t level, const Params* params = nullptr);
  static void Event(std::string_view type, int32_t level, const Params* params = nullptr);
  static void LevelStarted(int32_t level, const Params& params) { LevelStarted(level, &params); }
  static void LevelCompleted(int32_t level, const Params& params) { LevelCompleted(level, &params); }
  static void LevelFailed(int32_t level, const Params& params) { LevelFailed(level, &params); }
  static void Event(std::string_view type, int32_t level, const Params& params) { Event(type, level, &params); }

  /// The level of the last LevelStarted (0 before any).
  static int32_t currentLevel() { return currentLevel_; }
  /// Every event sent in this run, in order.
  static const std::vector<AnalyticsEvent>& events() { return events_; }
  /// Makes `log` the delivery target (null: events are only kept in memory) and returns the old one.
  static std::unique_ptr<AnalyticsLog> SetLog(std::unique_ptr<AnalyticsLog> log);
  static AnalyticsLog* log() { return log_.get(); }
  /// Forgets the events and the current level (tests; a fresh start).
  static void Reset();

  /// The state form of one event: type, level and params (null when none were given).
  static nlohmann::json ToJson(const AnalyticsEvent& event);

 private:
  static void Send(std::string_view type, int32_t level, const Params* params);
  static inline int32_t currentLevel_ = 0;
  static inline std::vector<AnalyticsEvent> events_;
  static inline std::unique_ptr<AnalyticsLog> log_;
};

}  // namespace rl
