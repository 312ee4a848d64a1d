// The daily reminder notification every race scene start reschedules.
#pragma once

#include "platform/device/local_clock.h"

#include <string>

namespace rl::game {

inline constexpr const char* kReminderChannel = "channel_id";
/// Local hour of the reminder, and its repeat.
inline constexpr int kReminderHour = 14;
inline constexpr int64_t kReminderRepeatSeconds = 86400;

/// Tomorrow at 14:00:00, counted from `now`.
DateTime NextReminderTime(const DateTime& now);

/// Cancels every pending and shown notification, registers the reminder channel and schedules
/// `title`/`body` for tomorrow at 14:00, repeating daily, on the device's notification service.
void RescheduleDailyReminder(const std::string& title, const std::string& body);

}  // namespace rl::game
