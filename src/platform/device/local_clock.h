// Local calendar date and time, its fixed-culture text forms, and the clock that reads "now".
#pragma once

#include "platform/device/invariant_number.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rl {

/// A local wall-clock date and time to the second (proleptic Gregorian calendar, no time zone).
/// Arithmetic normalises: AddSeconds(60) of 23:59:30 on 12/31 gives 00:00:30 on 01/01 of the next year.
struct DateTime {
  int year = 1;    // 1..9999 for the text forms
  int month = 1;   // 1..12
  int day = 1;     // 1..days in the month
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59

  /// Seconds since 0001-01-01 00:00:00.
  int64_t ToSerialSeconds() const;
  static DateTime FromSerialSeconds(int64_t seconds);

  DateTime AddSeconds(int64_t seconds) const { return FromSerialSeconds(ToSerialSeconds() + seconds); }
  DateTime AddDays(int64_t days) const { return AddSeconds(days * 86400); }
  /// The same day at 00:00:00.
  DateTime Date() const { return {year, month, day, 0, 0, 0}; }
  /// 0 Sunday .. 6 Saturday.
  int DayOfWeek() const;
  /// True when every field is within its range (and the day exists in that month).
  bool IsValid() const;

  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

/// Seconds from `from` to `to` (negative when `to` is earlier).
inline int64_t SecondsBetween(const DateTime& from, const DateTime& to) {
  return to.ToSerialSeconds() - from.ToSerialSeconds();
}

/// A signed span of whole seconds, split the way time-since texts show it.
struct TimeSpan {
  int64_t totalSeconds = 0;

  /// Whole days; the parts below carry the sign of the span (as "-1 days -2 hours").
  int64_t Days() const { return totalSeconds / 86400; }
  int Hours() const { return static_cast<int>(totalSeconds / 3600 % 24); }
  int Minutes() const { return static_cast<int>(totalSeconds / 60 % 60); }
  int Seconds() const { return static_cast<int>(totalSeconds % 60); }
  double TotalHours() const { return static_cast<double>(totalSeconds) / 3600.0; }
  double TotalMinutes() const { return static_cast<double>(totalSeconds) / 60.0; }
  friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

inline TimeSpan operator-(const DateTime& to, const DateTime& from) {
  return {SecondsBetween(from, to)};
}

int DaysInMonth(int year, int month);
bool IsLeapYear(int year);

/// The invariant culture's general date-time text, "MM/dd/yyyy HH:mm:ss" ("06/15/2024 14:00:00").
std::string FormatInvariant(const DateTime& t);
/// Reads exactly that form back: two-digit month, day, hour, minute, second, four-digit year,
/// nothing before or after, and a date that exists. Anything else gives nothing.
std::optional<DateTime> ParseInvariant(std::string_view text);

/// "yyyy-MM-dd HH:mm:ss" ("2024-06-15 14:00:00"): the form of the remote date values and of the
/// automation state.
std::string FormatSortable(const DateTime& t);
/// Reads exactly the sortable form back; anything else gives nothing.
std::optional<DateTime> ParseSortable(std::string_view text);

/// Where "now" comes from: the system's local time on a device, a settable value in tests.
class LocalClock {
 public:
  virtual ~LocalClock() = default;
  /// The local date and time now.
  virtual DateTime Now() const = 0;
  /// Today at 00:00:00.
  DateTime Today() const { return Now().Date(); }
};

/// Reads the system clock in the system's time zone.
class SystemLocalClock : public LocalClock {
 public:
  DateTime Now() const override;
};

/// The clock of runs that automation puts on a date (`--now`, `clock set`): it shows the time it
/// was set to, then runs on with the run's real time as a device clock would. Headless runs
/// simulate real time, so their dates follow the frames and stay repeatable.
class AutomationClock : public LocalClock {
 public:
  /// `realSeconds` reads the run's real seconds since launch.
  AutomationClock(DateTime now, std::function<double()> realSeconds);
  DateTime Now() const override;
  /// From now on the clock shows `now`, and runs on from there.
  void Set(DateTime now);
  /// Moves the clock by `seconds` (back when negative); it keeps running.
  void Advance(int64_t seconds);

 private:
  DateTime setTo_;
  double setAtRealSeconds_;
  std::function<double()> realSeconds_;
};

/// A clock that shows what the test set; it never moves by itself.
class FakeLocalClock : public LocalClock {
 public:
  explicit FakeLocalClock(DateTime now = {2024, 6, 15, 12, 0, 0}) : now_(now) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime now) { now_ = now; }
  void Advance(int64_t seconds) { now_ = now_.AddSeconds(seconds); }

 private:
  DateTime now_;
};

}  // namespace rl
