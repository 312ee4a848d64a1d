#include "platform/device/local_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace rl {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (the era-based method: 400-year cycles).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

constexpr int64_t kDaysToEpoch = -DaysFromCivil(1, 1, 1);  // days from 0001-01-01 to 1970-01-01

constexpr int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Reads `count` decimal digits at `at`; -1 if any is not a digit.
int Digits(std::string_view text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<DateTime> Checked(int year, int month, int day, int hour, int minute, int second) {
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
  DateTime t{year, month, day, hour, minute, second};
  if (!t.IsValid()) return std::nullopt;
  return t;
}

}  // namespace

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
         hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

int64_t DateTime::ToSerialSeconds() const {
  // Fields out of range still count (month 13 is January of the next year, hour 25 the next
  // day's 01), so callers may build a date and let this normalise it.
  int64_t y = year + FloorDiv(month - 1, 12);
  int m = static_cast<int>(month - 1 - FloorDiv(month - 1, 12) * 12) + 1;
  int64_t days = DaysFromCivil(y, m, 1) + kDaysToEpoch + (day - 1);
  return (days * 24 + hour) * 3600 + static_cast<int64_t>(minute) * 60 + second;
}

DateTime DateTime::FromSerialSeconds(int64_t seconds) {
  int64_t days = FloorDiv(seconds, 86400);
  int64_t rest = seconds - days * 86400;
  DateTime t;
  CivilFromDays(days - kDaysToEpoch, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

int DateTime::DayOfWeek() const {
  int64_t days = DaysFromCivil(year, month, day);  // 1970-01-01 was a Thursday
  int64_t w = (days + 4) % 7;
  return static_cast<int>(w < 0 ? w + 7 : w);
}

std::string FormatInvariant(const DateTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
  return text;
}

std::optional<DateTime> ParseInvariant(std::string_view s) {
  // MM/dd/yyyy HH:mm:ss
  if (s.size() != 19 || s[2] != '/' || s[5] != '/' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
  return Checked(Digits(s, 6, 4), Digits(s, 0, 2), Digits(s, 3, 2), Digits(s, 11, 2), Digits(s, 14, 2),
                 Digits(s, 17, 2));
}

std::string FormatSortable(const DateTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

std::optional<DateTime> ParseSortable(std::string_view s) {
  // yyyy-MM-dd HH:mm:ss
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
  return Checked(Digits(s, 0, 4), Digits(s, 5, 2), Digits(s, 8, 2), Digits(s, 11, 2), Digits(s, 14, 2),
                 Digits(s, 17, 2));
}

DateTime SystemLocalClock::Now() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // A leap second (60) is shown as the last second of its minute.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

AutomationClock::AutomationClock(DateTime now, std::function<double()> realSeconds)
    : setTo_(now), setAtRealSeconds_(realSeconds()), realSeconds_(std::move(realSeconds)) {}

DateTime AutomationClock::Now() const {
  // Whole seconds, as the device clock shows them; a real-time source that restarts (a new
  // engine in the same process) never runs the clock backwards.
  const double elapsed = std::max(0.0, realSeconds_() - setAtRealSeconds_);
  return setTo_.AddSeconds(static_cast<int64_t>(std::floor(elapsed)));
}

void AutomationClock::Set(DateTime now) {
  setTo_ = now;
  setAtRealSeconds_ = realSeconds_();
}

void AutomationClock::Advance(int64_t seconds) {
  setTo_ = setTo_.AddSeconds(seconds);
}

}  // namespace rl
