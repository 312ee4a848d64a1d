// Local notifications: channels, scheduled reminders with a fire time and a repeat interval.
#pragma once

#include "platform/device/local_clock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rl {

/// How insistently a channel's notifications are shown (the phone platforms' scale).
enum class NotificationImportance : int { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
  std::string channel;  // id of a registered channel
  std::string title;
  std::string body;
  DateTime fireTime;          // local time of the first showing
  int64_t repeatSeconds = 0;  // seconds between showings; 0 shows it once
  bool autoCancel = true;     // removed when tapped
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  /// Adds a channel, or updates the one with the same id.
  virtual void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                               NotificationImportance importance = NotificationImportance::Default) = 0;
  /// Schedules a notification; returns its id (1, 2, ... in the order scheduled).
  virtual int Schedule(const LocalNotification& notification) = 0;
  /// Cancels every scheduled notification and removes those already shown.
  virtual void CancelAll() = 0;
  /// The notifications waiting to be shown, in the order scheduled.
  virtual const std::vector<LocalNotification>& scheduled() const = 0;
  virtual const std::vector<NotificationChannel>& channels() const = 0;
};

/// The desktop: there is no system tray to post to, so the schedule is kept in memory for the run
/// (the game replaces it at every race start anyway) and shown in the automation state.
class DesktopNotifications : public LocalNotifications {
 public:
  void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                       NotificationImportance importance = NotificationImportance::Default) override;
  int Schedule(const LocalNotification& notification) override;
  void CancelAll() override { scheduled_.clear(); }
  const std::vector<LocalNotification>& scheduled() const override { return scheduled_; }
  const std::vector<NotificationChannel>& channels() const override { return channels_; }

 protected:
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> scheduled_;
  int nextId_ = 1;
};

/// Test fake: the desktop behaviour plus every call in order ("RegisterChannel channel_id",
/// "Schedule channel_id", "CancelAll").
class RecordingNotifications : public DesktopNotifications {
 public:
  void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                       NotificationImportance importance = NotificationImportance::Default) override;
  int Schedule(const LocalNotification& notification) override;
  void CancelAll() override;
  const std::vector<std::string>& calls() const { return calls_; }
  int cancelAllCount() const { return cancelAllCount_; }

 private:
  std::vector<std::string> calls_;
  int cancelAllCount_ = 0;
};

}  // namespace rl
