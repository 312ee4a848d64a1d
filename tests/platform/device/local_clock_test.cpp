// Local date and time: calendar arithmetic, the invariant and sortable texts, and their parsers.
#include "platform/device/local_clock.h"

#include <gtest/gtest.h>

namespace rl {
namespace {

// Every row is checked in both directions: adding the seconds must give the expected date, and the
// distance between the two dates must give the seconds back, sign included.
TEST(DateTime, ArithmeticCrossesDaysMonthsYearsAndLeapDays) {
  struct Case {
    const char* what;
    DateTime from;
    int64_t seconds;
    DateTime expected;
  } const cases[] = {
      {"into the next year", {2023, 12, 31, 23, 59, 30}, 60, {2024, 1, 1, 0, 0, 30}},
      {"onto a leap day", {2024, 2, 28, 14, 0, 0}, 86400, {2024, 2, 29, 14, 0, 0}},
      {"past a missing leap day", {2023, 2, 28, 14, 0, 0}, 86400, {2023, 3, 1, 14, 0, 0}},
      {"century without leap day", {1900, 2, 28, 0, 0, 0}, 86400, {1900, 3, 1, 0, 0, 0}},
      {"400-year leap day", {2000, 2, 28, 0, 0, 0}, 86400, {2000, 2, 29, 0, 0, 0}},
      {"backwards over new year", {2024, 1, 1, 0, 0, 0}, -1, {2023, 12, 31, 23, 59, 59}},
      {"the first second", {1, 1, 1, 0, 0, 1}, -1, {1, 1, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.from.AddSeconds(c.seconds), c.expected);
    EXPECT_EQ(SecondsBetween(c.from, c.expected), c.seconds);
  }
  // Noon plus one day is noon on the 16th; Date() then drops the time and leaves midnight.
  EXPECT_EQ((DateTime{2024, 6, 15, 12, 0, 0}.AddDays(1).Date()), (DateTime{2024, 6, 16, 0, 0, 0}));
  // Out-of-range fields normalise: month 13 is January of the next year.
  EXPECT_EQ(DateTime::FromSerialSeconds(DateTime{2024, 13, 1, 0, 0, 0}.ToSerialSeconds()),
            (DateTime{2025, 1, 1, 0, 0, 0}));
  EXPECT_EQ((DateTime{2024, 6, 15}.DayOfWeek()), 6);  // a Saturday
  // A Thursday. With Monday as 1 and Saturday as 6, the number rises through the week.
  EXPECT_EQ((DateTime{1970, 1, 1}.DayOfWeek()), 4);
  // A Monday, when the Gregorian rules are carried back to year 1.
  EXPECT_EQ((DateTime{1, 1, 1}.DayOfWeek()), 1);
}

TEST(DateTime, ATimeSpanSplitsIntoDaysHoursMinutesAndSeconds) {
  // The span is 183845 seconds: two days, three hours, four minutes and five seconds. Days() to
  // Seconds() each return one part of that split, not the whole span in their unit.
  TimeSpan span = DateTime{2024, 6, 17, 15, 4, 5} - DateTime{2024, 6, 15, 12, 0, 0};
  EXPECT_EQ(span.Days(), 2);
  EXPECT_EQ(span.Hours(), 3);
  EXPECT_EQ(span.Minutes(), 4);
  EXPECT_EQ(span.Seconds(), 5);
  // TotalHours() covers the whole span: 51 is two days and three hours, and 245 is the four
  // minutes and five seconds left over.
  EXPECT_DOUBLE_EQ(span.TotalHours(), 51.0 + 245.0 / 3600.0);
  // A negative span splits towards zero, so each part has the span's sign: -5400 seconds are -1
  // hour and -30 minutes. Rounding down would give -2 hours and +30 minutes.
  TimeSpan back = DateTime{2024, 6, 15, 12, 0, 0} - DateTime{2024, 6, 15, 13, 30, 0};
  EXPECT_EQ(back.totalSeconds, -5400);
  EXPECT_EQ(back.Hours(), -1);
  EXPECT_EQ(back.Minutes(), -30);
  EXPECT_DOUBLE_EQ(back.TotalMinutes(), -90.0);
}

// The rows include year 1 and a time of 9:05:07 because both texts have a fixed width, with years
// padded to four digits and the other fields to two.
TEST(DateTimeText, TheInvariantAndSortableFormsRoundTrip) {
  struct Case {
    DateTime t;
    const char* invariant;
    const char* sortable;
  } const cases[] = {
      {{2024, 6, 15, 14, 0, 0}, "06/15/2024 14:00:00", "2024-06-15 14:00:00"},
      {{2024, 2, 29, 23, 59, 59}, "02/29/2024 23:59:59", "2024-02-29 23:59:59"},
      {{1, 1, 1, 0, 0, 0}, "01/01/0001 00:00:00", "0001-01-01 00:00:00"},
      {{9999, 12, 31, 9, 5, 7}, "12/31/9999 09:05:07", "9999-12-31 09:05:07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.invariant);
    EXPECT_EQ(FormatInvariant(c.t), c.invariant);
    // The parser returns an optional, so a refused text fails this comparison as well.
    EXPECT_EQ(ParseInvariant(c.invariant), c.t);
    EXPECT_EQ(FormatSortable(c.t), c.sortable);
    EXPECT_EQ(ParseSortable(c.sortable), c.t);
  }
}

// The parser does not trim, guess or normalise: a single wrong character or an impossible date
// gives no value. This differs from the DateTime arithmetic, which accepts month 13 and carries it
// over.
TEST(DateTimeText, AnythingButTheExactFormIsRejected) {
  const char* const badInvariant[] = {
      "",
      "06/15/2024",            // no time
      "6/15/2024 14:00:00",    // one-digit month
      "06/15/2024 14:00:00 ",  // trailing space
      " 06/15/2024 14:00:00",  // leading space
      "15/06/2024 14:00:00",   // day first: month 15
      "02/30/2024 14:00:00",   // no such day
      "02/29/2023 14:00:00",   // not a leap year
      "06/15/2024 24:00:00",   // hour 24
      "06/15/2024 14:60:00",   // minute 60
      "06/15/2024 14:00:60",   // leap second
      "00/15/2024 14:00:00",   // month 0
      "06/15/0000 14:00:00",   // year 0
      "06-15-2024 14:00:00",   // wrong separators
      "06/15/2024T14:00:00",   // no space between date and time
      "+6/15/2024 14:00:00",   // a sign is not a digit
      "06/15/2024 14:00:0x",   // not a digit
      "2024-06-15 14:00:00",   // the sortable form
  };
  for (const char* text : badInvariant) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseInvariant(text).has_value());
  }
  // The explicit length of 19 makes the zero byte part of the text. The length then matches the
  // valid form, so the parser has to refuse the last character itself.
  EXPECT_FALSE(ParseInvariant(std::string_view("06/15/2024 14:00:0\0", 19)).has_value());
  // In order: the invariant form, a one-digit month, missing seconds, slashes for dashes, and a
  // day that does not exist.
  for (const char* text : {"06/15/2024 14:00:00", "2024-6-15 14:00:00", "2024-06-15 14:00", "2024/06/15 14:00:00",
                           "2024-02-30 00:00:00"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseSortable(text).has_value());
  }
}

TEST(LocalClock, TheFakeShowsWhatItWasSetToAndTheSystemClockAValidTime) {
  FakeLocalClock fake({2024, 12, 31, 23, 0, 0});
  EXPECT_EQ(fake.Now(), (DateTime{2024, 12, 31, 23, 0, 0}));
  // One hour after 23:00 on the last day of the year, so both the date and the year roll over.
  fake.Advance(3600);
  EXPECT_EQ(fake.Now(), (DateTime{2025, 1, 1, 0, 0, 0}));
  EXPECT_EQ(fake.Today(), (DateTime{2025, 1, 1, 0, 0, 0}));
  fake.Set({2024, 6, 15, 8, 30, 0});
  EXPECT_EQ(fake.Today(), (DateTime{2024, 6, 15, 0, 0, 0}));

  SystemLocalClock system;
  DateTime now = system.Now();
  EXPECT_TRUE(now.IsValid());
  // The real time is unknown, so there is only a lower bound for the year.
  EXPECT_GE(now.year, 2024);
  EXPECT_EQ(ParseInvariant(FormatInvariant(now)), now);
}

TEST(LocalClock, TheAutomationClockRunsOnWithRealTimeFromWhereItWasSet) {
  double real = 7.25;
  // The clock reads its real time through this function, so the test moves time by changing the
  // variable. Starting at 7.25 rather than 0 shows that only the time passed since the clock was
  // set counts.
  AutomationClock clock({2026, 6, 1, 10, 0, 0}, [&real] { return real; });
  EXPECT_EQ(clock.Now(), (DateTime{2026, 6, 1, 10, 0, 0}));
  real += 0.9;
  EXPECT_EQ(clock.Now(), (DateTime{2026, 6, 1, 10, 0, 0})) << "whole seconds, as a device clock shows";
  real += 0.1;
  EXPECT_EQ(clock.Now(), (DateTime{2026, 6, 1, 10, 0, 1}));
  clock.Advance(36000);
  EXPECT_EQ(clock.Now(), (DateTime{2026, 6, 1, 20, 0, 1}));
  clock.Advance(-86400);
  EXPECT_EQ(clock.Now(), (DateTime{2026, 5, 31, 20, 0, 1}));
  real += 59.0;
  // 60 real seconds have passed since the start. The two Advance calls moved the shown time
  // without restarting that count.
  EXPECT_EQ(clock.Now(), (DateTime{2026, 5, 31, 20, 1, 0}));
  clock.Set({2030, 1, 1, 0, 0, 0});
  EXPECT_EQ(clock.Now(), (DateTime{2030, 1, 1, 0, 0, 0})) << "runs on from the moment it was set";
  real += 2.0;
  EXPECT_EQ(clock.Now(), (DateTime{2030, 1, 1, 0, 0, 2}));
  real = 0.0;  // a new engine in the same process starts its real time again
  // With the real time back at 0 the elapsed time would be negative. The clock then shows the
  // moment it was set to, not one before it.
  EXPECT_EQ(clock.Now(), (DateTime{2030, 1, 1, 0, 0, 0})) << "never runs backwards by itself";
}

}  // namespace
}  // namespace rl
