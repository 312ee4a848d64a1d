// The haptic cues: what each buzzes, and when they stay silent.
#include "game/presentation/vibration.h"

#include "game/core/game_manager.h"
#include "platform/device/device.h"
#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>

namespace rl::game {
namespace {

struct CueCase {
  const char* what;
  // A plain function pointer is enough because the cues are static functions, so one table can
  // drive both tests.
  void (*cue)();
  // Compared as a whole, so the fields a cue does not use must also hold their neutral values: an
  // empty pattern for a plain buzz, 0 milliseconds for a pattern.
  VibrationCue expected;
};

const CueCase kCues[] = {
    {"pop",
     &Vibration::VibratePop,
     {.kind = VibrationCue::Kind::Vibrate, .milliseconds = 50, .patternMs = {}, .repeat = -1}},
    {"peek",
     &Vibration::VibratePeek,
     {.kind = VibrationCue::Kind::Vibrate, .milliseconds = 100, .patternMs = {}, .repeat = -1}},
    {"nope",
     &Vibration::VibrateNope,
     {.kind = VibrationCue::Kind::Pattern, .milliseconds = 0, .patternMs = {0, 50, 50, 50}, .repeat = -1}},
};

TEST(HapticCues, EachCueOnAMobileDeviceWithVibrationOn) {
  ScopedPreferenceStore store;
  ScopedDeviceFakes device;
  device.SetMobilePlatform(true);
  GameManager::Vibration = 1;
  for (const CueCase& c : kCues) {
    // Cleared before each cue so that exactly one recorded entry belongs to the cue under test.
    device.vibration().Clear();
    c.cue();
    ASSERT_EQ(device.vibration().cues().size(), 1u) << c.what;
    EXPECT_EQ(device.vibration().cues()[0], c.expected) << c.what;
  }
}

TEST(HapticCues, SilentOnTheDesktopOrWithVibrationOff) {
  struct Setting {
    const char* what;
    bool mobile;
    int vibration;  // -1: never stored (reads as on)
    bool buzzes;
  } settings[] = {
      {"desktop, vibration on", false, 1, false},
      {"mobile, vibration off", true, 0, false},
      {"mobile, a fresh profile", true, -1, true},
      {"mobile, an unknown setting", true, 2, false},
  };
  for (const Setting& s : settings) {
    // A new store for each row, otherwise the value stored by an earlier row would still be there
    // for the fresh profile.
    ScopedPreferenceStore store;
    ScopedDeviceFakes device;
    device.SetMobilePlatform(s.mobile);
    // A negative entry leaves the setting unwritten, so the read falls back to its default, which
    // is on.
    if (s.vibration >= 0) GameManager::Vibration = s.vibration;
    for (const CueCase& c : kCues) c.cue();
    // Three buzzes mean one from each cue. The value 2 stays silent, so the setting is not simply
    // tested for being non-zero.
    EXPECT_EQ(device.vibration().cues().size(), s.buzzes ? 3u : 0u) << s.what;
  }
}

}  // namespace
}  // namespace rl::game
