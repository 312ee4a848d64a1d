#include "game/race/daily_reminder.h"

#include "platform/device/device.h"

namespace rl::game {

DateTime NextReminderTime(const DateTime& now) {
  DateTime at = now.Date().AddDays(1);
  at.hour = kReminderHour;
  return at;
}

void RescheduleDailyReminder(const std::string& title, const std::string& body) {
  LocalNotifications& notifications = Device::notifications();
  notifications.CancelAll();
  notifications.RegisterChannel(kReminderChannel, "Default Channel", "Generic notifications",
                                NotificationImportance::Default);
  notifications.Schedule(LocalNotification{.channel = kReminderChannel,
                                           .title = title,
                                           .body = body,
                                           .fireTime = NextReminderTime(Device::clock().Now()),
                                           .repeatSeconds = kReminderRepeatSeconds,
                                           .autoCancel = true});
}

}  // namespace rl::game
