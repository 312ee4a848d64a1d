// The device services as the game reaches them: fakes swapped in and out, what the fakes record,
// and what the automation state shows.
#include "platform/device/device.h"
#include "platform/device/device_install.h"

#include "platform/app/automation.h"
#include "platform/app/script_runner.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <string>

namespace rl {
namespace {

// Builds a notification that repeats daily (86400 seconds). Only the fire time varies, so that is
// the field that tells two reminders apart.
LocalNotification Reminder(DateTime fire) {
  return {.channel = "channel_id",
          .title = "Race!",
          .body = "Your car is waiting",
          .fireTime = fire,
          .repeatSeconds = 86400,
          .autoCancel = true};
}

TEST(DeviceServices, FakesReplaceTheDesktopServicesAndGiveThemBack) {
  // The services are reached through static calls and outlive a single test, so the test starts
  // from a known state before it counts anything.
  Device::ResetToDesktop();
  // The address is kept so that the end of the test can show the same object coming back, not
  // merely an equal one.
  LocalNotifications* desktop = &Device::notifications();
  Device::notifications().Schedule(Reminder({2024, 6, 16, 14, 0, 0}));
  {
    // The fakes stay installed until this object goes out of scope at the closing brace, so the
    // checks that need them must stay inside the block.
    ScopedDeviceFakes fakes({2030, 1, 2, 3, 4, 5});
    EXPECT_EQ(&Device::notifications(), &fakes.notifications());
    // The reminder scheduled just before went to the desktop service, so the fake starts empty.
    EXPECT_TRUE(Device::notifications().scheduled().empty());
    EXPECT_EQ(Device::clock().Now(), (DateTime{2030, 1, 2, 3, 4, 5}));
    fakes.clock().Advance(60);
    EXPECT_EQ(Device::clock().Now(), (DateTime{2030, 1, 2, 3, 5, 5}));
    fakes.SetMobilePlatform(true);
    fakes.SetLanguage(SystemLanguage::Arabic);
    EXPECT_TRUE(Device::isMobilePlatform());
    EXPECT_EQ(Device::language(), SystemLanguage::Arabic);
  }
  EXPECT_EQ(&Device::notifications(), desktop);
  // The desktop service kept its one reminder while the fakes were in place.
  EXPECT_EQ(Device::notifications().scheduled().size(), 1u);
  EXPECT_FALSE(Device::isMobilePlatform());
  // The exact time of the restored clock is not known here, so the check is only that the fake's
  // year is gone.
  EXPECT_NE(Device::clock().Now().year, 2030);
  // Resetting also clears the desktop schedule, which keeps this test's reminder from reaching
  // later tests.
  Device::ResetToDesktop();
  EXPECT_TRUE(Device::notifications().scheduled().empty());
}

TEST(DeviceServices, TheNotificationFakeRecordsChannelsSchedulesAndCancels) {
  ScopedDeviceFakes fakes;
  LocalNotifications& n = Device::notifications();
  n.RegisterChannel("channel_id", "Default Channel", "Generic notifications");
  n.RegisterChannel("channel_id", "Default Channel", "Generic notifications", NotificationImportance::High);
  ASSERT_EQ(n.channels().size(), 1u);  // the same id updates its channel
  EXPECT_EQ(n.channels()[0].importance, NotificationImportance::High);
  // Nothing is scheduled yet, but the call is still recorded, which is why the cancel count at the
  // end is 2.
  n.CancelAll();
  // Schedule returns an id, and the ids count up from 1 on a new fake.
  EXPECT_EQ(n.Schedule(Reminder({2024, 6, 16, 14, 0, 0})), 1);
  EXPECT_EQ(n.Schedule(Reminder({2024, 6, 17, 14, 0, 0})), 2);
  ASSERT_EQ(n.scheduled().size(), 2u);
  EXPECT_EQ(n.scheduled()[1].fireTime, (DateTime{2024, 6, 17, 14, 0, 0}));
  n.CancelAll();
  EXPECT_TRUE(n.scheduled().empty());
  EXPECT_EQ(n.channels().size(), 1u);  // cancelling keeps the channels
  // The log holds the calls in order, one entry per call. Both registrations appear although they
  // left a single channel.
  EXPECT_EQ(fakes.notifications().calls(),
            (std::vector<std::string>{"RegisterChannel channel_id", "RegisterChannel channel_id", "CancelAll",
                                      "Schedule channel_id", "Schedule channel_id", "CancelAll"}));
  EXPECT_EQ(fakes.notifications().cancelAllCount(), 2);
}

TEST(DeviceServices, ReviewVibrationAndMobileUtilitiesFakesCountWhatWasAsked) {
  ScopedDeviceFakes fakes;
  Device::storeReview().RequestReview();
  Device::storeReview().RequestReview();
  EXPECT_EQ(fakes.storeReview().requestCount(), 2);

  // Installing the fakes does not initialise them; the flag changes only after the Init call
  // below.
  EXPECT_FALSE(Device::vibration().initialized());
  Device::vibration().Init();
  Device::vibration().Vibrate(40);
  Device::vibration().VibratePattern({0, 30, 60, 30}, -1);
  EXPECT_TRUE(Device::vibration().initialized());
  EXPECT_EQ(fakes.vibration().initCount(), 1);
  // Init adds no cue. A plain vibration has its length, an empty pattern and a repeat of -1, while
  // a pattern cue has a length of 0 and keeps the repeat it was given.
  EXPECT_EQ(fakes.vibration().cues(),
            (std::vector<VibrationCue>{{VibrationCue::Kind::Vibrate, 40, {}, -1},
                                       {VibrationCue::Kind::Pattern, 0, {0, 30, 60, 30}, -1}}));

  EXPECT_FALSE(Device::mobileUtilities().initialized());
  Device::mobileUtilities().Initialize();
  EXPECT_TRUE(Device::mobileUtilities().initialized());
  EXPECT_EQ(fakes.mobileUtilities().initializeCount(), 1);
}

// Each cue's length is its index, which shows which ones were dropped. After kMaxKept + 10 calls
// the first ten (0 to 9) are gone, so the front is 10 and the back is kMaxKept + 9, while total()
// still counts every call.
TEST(DeviceServices, TheDesktopVibrationKeepsOnlyTheLatestCues) {
  DesktopVibration vibration;
  for (int i = 0; i < static_cast<int>(DesktopVibration::kMaxKept) + 10; ++i) vibration.Vibrate(i);
  std::vector<VibrationCue> cues = vibration.cues();
  ASSERT_EQ(cues.size(), DesktopVibration::kMaxKept);
  EXPECT_EQ(cues.front().milliseconds, 10);
  EXPECT_EQ(cues.back().milliseconds, static_cast<int64_t>(DesktopVibration::kMaxKept) + 9);
  EXPECT_EQ(vibration.total(), static_cast<int64_t>(DesktopVibration::kMaxKept) + 10);
}

// Fixture that reads the device services through the engine's automation state, the same way a
// script sees them.
class DeviceAutomation : public testing::EngineTest {
 protected:
  void SetUp() override {
    // An override replaces the base version, so the base set-up has to be called by hand, and it
    // goes before the engine is used below.
    EngineTest::SetUp();
    RegisterDeviceAutomation(engine());
  }
  // A path is a chain of names joined by points, and a number picks an array element:
  // "notifications.0" is the first notification.
  nlohmann::json State(const std::string& path) { return engine().automation().Lookup(path); }
  // As a member it is built before SetUp runs and destroyed after TearDown, so the fakes are in
  // place for the whole test.
  ScopedDeviceFakes fakes_;
};

TEST_F(DeviceAutomation, TheStateShowsNotificationsReviewsVibrationsAndTheDevice) {
  // With nothing scheduled the state is an empty array, not null, so a script can look it up at
  // any time.
  EXPECT_EQ(State("notifications"), nlohmann::json::array());
  EXPECT_EQ(State("storeReview"), 0);
  Device::notifications().Schedule(Reminder({2024, 6, 16, 14, 0, 0}));
  Device::storeReview().RequestReview();
  Device::vibration().Vibrate(25);
  Device::vibration().VibratePattern({0, 10}, 0);
  fakes_.SetLanguage(SystemLanguage::Turkish);

  // The comparison covers the whole object, so a field added to the state has to be added here
  // too. The reminder's autoCancel flag is not part of it.
  EXPECT_EQ(State("notifications.0"), (nlohmann::json{{"channel", "channel_id"},
                                                      {"title", "Race!"},
                                                      {"body", "Your car is waiting"},
                                                      {"fireTime", "2024-06-16 14:00:00"},
                                                      {"repeatSeconds", 86400}}));
  EXPECT_EQ(State("storeReview"), 1);
  // Each kind of cue shows only its own fields: "ms" for a vibration, "pattern" and "repeat" for a
  // pattern.
  EXPECT_EQ(State("vibrations"), nlohmann::json::parse(R"([{"kind":"vibrate","ms":25},
                                                           {"kind":"pattern","pattern":[0,10],"repeat":0}])"));
  EXPECT_EQ(State("device.language"), "Turkish");
  EXPECT_EQ(State("device.isMobilePlatform"), false);
  EXPECT_EQ(State("device.mobileUtilitiesInitialized"), false);
}

TEST_F(DeviceAutomation, ScriptsSetAndMoveTheLocalClock) {
  // Each frame lasts half a second, so the four frames run further down move the clock by two
  // seconds, from 20:00:00 to 20:00:02.
  ScriptRunner runner(engine(), 0.5, std::cout, std::cerr);
  EXPECT_EQ(State("clock.now"), "2024-06-15 12:00:00");
  // Until a script sets the clock, the state shows the fake's own starting time and reports it as
  // not automated.
  EXPECT_EQ(State("clock.automated"), false);
  runner.RunLine("clock set \"2026-06-01 10:00:00\"");
  EXPECT_EQ(State("clock.now"), "2026-06-01 10:00:00");
  EXPECT_EQ(State("clock.automated"), true);
  // 36000 seconds are ten hours; the later -72000 goes back twenty hours and keeps the two seconds
  // that the frames added.
  runner.RunLine("clock advance 36000");
  EXPECT_EQ(FormatSortable(Device::clock().Now()), "2026-06-01 20:00:00") << "the game reads the same clock";
  runner.RunFrames(4);
  EXPECT_EQ(State("clock.now"), "2026-06-01 20:00:02") << "it runs with the run's time";
  runner.RunLine("clock advance -72000");
  EXPECT_EQ(State("clock.now"), "2026-06-01 00:00:02");
  runner.RunLine("clock set 2027-01-01 00:00:00");
  EXPECT_EQ(State("clock.now"), "2027-01-01 00:00:00") << "the date and time need no quotes";
}

TEST_F(DeviceAutomation, ABadClockCommandIsABadScriptAndLeavesTheClockAlone) {
  ScriptRunner runner(engine(), 1.0 / 60.0, std::cout, std::cerr);
  runner.RunLine("clock set \"2026-06-01 10:00:00\"");
  // Each row pairs a command with a part of its error message. 9223372036854775807 fits in 64 bits
  // and fails only on the year range, while the longer run of nines is no valid count at all.
  // 300000000000 seconds are about 9500 years, which from 2026 goes past year 9999.
  const std::pair<const char*, const char*> cases[] = {
      {"clock", "usage: clock set"},
      {"clock set", "usage: clock set"},
      {"clock set tomorrow", "clock set: 'tomorrow' is not a date and time"},
      {"clock set \"2026-02-30 10:00:00\"", "is not a date and time"},
      {"clock set 06/01/2026 10:00:00", "is not a date and time"},
      {"clock advance", "usage: clock set"},
      {"clock advance 1.5", "not a whole number of seconds"},
      {"clock advance 10h", "not a whole number of seconds"},
      {"clock advance 1 2", "usage: clock set"},
      {"clock advance 99999999999999999999999", "not a whole number of seconds"},
      {"clock advance 9223372036854775807", "past the years 1 to 9999"},
      {"clock advance -9223372036854775807", "past the years 1 to 9999"},
      {"clock advance 300000000000", "past the years 1 to 9999"},
      {"clock rewind 5", "usage: clock set"},
  };
  for (auto [line, message] : cases) {
    SCOPED_TRACE(line);
    try {
      runner.RunLine(line);
      // Reached only when the command did not throw. It records the failure without ending the
      // test, so the remaining rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.exitCode(), 2);
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
    // Checked after every row, so a command that changed the clock before failing is caught at its
    // own line. No frames are run in this loop, so time does not move by itself.
    EXPECT_EQ(State("clock.now"), "2026-06-01 10:00:00");
  }
}

}  // namespace
}  // namespace rl
