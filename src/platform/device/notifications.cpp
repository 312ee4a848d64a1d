/*
 * Keeps notification channels and scheduled reminders in memory, with a recording variant that
 * also logs the calls. Each recording method writes its log entry, then runs the desktop version,
 * so channels, schedule and ids behave alike in both.
 */
#include "platform/device/notifications.h"

#include <algorithm>

namespace rl {

void DesktopNotifications::RegisterChannel(const std::string& id, const std::string& name,
                                           const std::string& description, NotificationImportance importance) {
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == id; });
  NotificationChannel channel{id, name, description, importance};
  if (it == channels_.end()) {
    channels_.push_back(std::move(channel));
  } else {
    *it = std::move(channel);
  }
}

// The id comes from a counter that cancelling does not reset: after two schedules and a CancelAll,
// the next id is 3.
int DesktopNotifications::Schedule(const LocalNotification& notification) {
  scheduled_.push_back(notification);
  return nextId_++;
}

void RecordingNotifications::RegisterChannel(const std::string& id, const std::string& name,
                                             const std::string& description, NotificationImportance importance) {
  calls_.push_back("RegisterChannel " + id);
  DesktopNotifications::RegisterChannel(id, name, description, importance);
}

int RecordingNotifications::Schedule(const LocalNotification& notification) {
  calls_.push_back("Schedule " + notification.channel);
  return DesktopNotifications::Schedule(notification);
}

void RecordingNotifications::CancelAll() {
  calls_.push_back("CancelAll");
  ++cancelAllCount_;
  DesktopNotifications::CancelAll();
}

}  // namespace rl
