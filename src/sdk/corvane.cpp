/*
 * Records analytics events in memory and, while a log is set, writes them to a file as JSON lines.
 * The level calls and Event all pass through Send, which tries the log first and then stores the
 * event. ToJson gives the log its record, to which Write adds time and session.
 */
#include "sdk/corvane.h"

#include "platform/device/device.h"
#include "platform/scene/log.h"
#include "platform/time/time.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace rl {

AnalyticsLog::AnalyticsLog(std::filesystem::path path, std::string sessionId)
    : path_(std::move(path)), sessionId_(std::move(sessionId)) {
  out_.open(path_, std::ios::app | std::ios::binary);
}

void AnalyticsLog::Append(const AnalyticsEvent& event) {
  Write(Corvane::ToJson(event));
}

void AnalyticsLog::AppendNotice(std::string_view type, std::string_view message) {
  Write({{"type", type}, {"message", message}});
}

void AnalyticsLog::Write(nlohmann::json record) {
  record["time"] = FormatSortable(Device::clock().Now());
  record["session"] = sessionId_;
  // Texts that are not UTF-8 are replaced rather than failing the whole line.
  out_ << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushed per line, so a write error shows in the stream state checked next and little is lost
  // if the process ends abruptly.
  out_.flush();
  if (!out_ && !reportedFailure_) {
    reportedFailure_ = true;
    LogWarning("redline: cannot write the analytics log " + path_.string() + "; events are kept in memory only");
  }
}

void Corvane::LevelStarted(int32_t level, const Params* params) {
  currentLevel_ = level;
  Send(LEVEL_STARTED, level, params);
}

void Corvane::LevelCompleted(int32_t level, const Params* params) {
  Send(LEVEL_COMPLETED, level, params);
}

void Corvane::LevelFailed(int32_t level, const Params* params) {
  Send(LEVEL_FAILED, level, params);
}

void Corvane::Event(std::string_view type, int32_t level, const Params* params) {
  Send(type, level, params);
}

void Corvane::Send(std::string_view type, int32_t level, const Params* params) {
  // Copies the parameters, so the caller's pointer need only last for this call.
  AnalyticsEvent event{std::string(type), level, params ? std::optional<Params>(*params) : std::nullopt};
  // Delivery is the SDK's business: nothing that goes wrong here may reach the game.
  try {
    if (log_) log_->Append(event);
  } catch (const std::exception& e) {
    LogWarning(std::string("redline: analytics event '") + event.type + "' not delivered: " + e.what());
  }
  // Stands after the try block so that an undelivered event is still kept, and last because the
  // move empties `event`.
  events_.push_back(std::move(event));
}

std::unique_ptr<AnalyticsLog> Corvane::SetLog(std::unique_ptr<AnalyticsLog> log) {
  // After the swap the parameter holds the previous log, whose ownership passes to the caller.
  std::swap(log, log_);
  return log;
}

// The log stays set; only the in-memory record is cleared.
void Corvane::Reset() {
  events_.clear();
  currentLevel_ = 0;
}

nlohmann::json Corvane::ToJson(const AnalyticsEvent& event) {
  return {{"type", event.type},
          {"level", event.level},
          {"params", event.params ? event.params->ToJson() : nlohmann::json(nullptr)}};
}

}  // namespace rl
