// Remote configurations as a careless or hostile server might send them, generated from a fixed
// seed: each goes through the file reader into the table, then the race scene starts on it and
// plays a frame. No value may crash the start, hang a frame or leave the clock running wild.
#include "game/content/scenes.h"
#include "game/race/level_manager.h"
#include "platform/device/device.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/log.h"
#include "platform/time/time.h"
#include "sdk/remote_config.h"
#include "sdk/remote_sources.h"
#include "support/engine_fixture.h"
#include "support/sanitizer.h"

#include <gtest/gtest.h>

#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace rl::game {
namespace {

/// Every key the game reads, each given texts of every kind.
const char* const kKeys[] = {
    "ad_interval",
    "ad_level_interval",
    "baseOfCoolerUpgradeCost",
    "baseOfGearBoxCost",
    "baseOfOfflineEarningCost",
    "baseOfOilUpgradeCost",
    "baseOfSpeedCost",
    "bossLevelDensity",
    "cameraOffset",
    "coefficientOfCoolerUpgradeCost",
    "coefficientOfEnemyPower",
    "coefficientOfGearBoxCost",
    "coefficientOfOflineEarningCost",
    "coefficientOfOilUpgradeCost",
    "coefficientOfSpeed",
    "coefficientOfSpeedCost",
    "delayerForInter",
    "discardLevel",
    "driveModeEasy_tapDrive",
    "driveModeM_swipeDrive",
    "driveModeM_tapDrive",
    "enemyCountInLevel",
    "engineBombActive",
    "engineBombLevel",
    "engineBombTime",
    "engineCoolerUpgradeIncreaseAmount",
    "enterNamePanelActive",
    "enterNamePanelOpenLevel",
    "eventJoinCost",
    "explodedPanelTimerSecond",
    "fuelBaseBooster",
    "gearSupportGeneralDelayTime",
    "gearSupportGeneralIsActive",
    "gearSupportStoppedIsActive",
    "interstitialAdAfterReward",
    "interstitial_start_level",
    "is_banner_active",
    "levelArranger",
    "nitroActivateLevel",
    "nitroActivateSecond",
    "nitroMultiplier",
    "nitroTimer",
    "notificationBody",
    "notificationTitle",
    "oilBaseValue",
    "oilMoreFuelActivatePercentage",
    "oilMoreFuelRewardPercentage",
    "oilPanelLeftOrRight",
    "oilRewardPercentage",
    "oilSystemActive",
    "oilUpgradeIncreaseAmount",
    "playerStartCheckDelayTime",
    "rateUsShowLevel",
    "rewardAdAfterUpgrade",
    "rocketLaunchActivateLevel",
    "santaEventActive",
    "santaEventEndDate",
    "santaEventStartDate",
    "shopRandomCarCost",
    "shopRewardMoney",
    "show_int_after_fail",
    "time_scale",
};

// Writes one random configuration text per call of File(). The random state carries over from call
// to call, so one more or one fewer draw anywhere changes every file after it.
class RemoteConfigGenerator {
 public:
  explicit RemoteConfigGenerator(uint32_t seed) : random_(seed) {}

  // Builds an object of 0 to 8 pairs. Keys are drawn independently, so the same key can turn up
  // twice in one file.
  std::string File() {
    std::string text = "{";
    const int count = Pick(0, 8);
    for (int i = 0; i < count; ++i) {
      if (i > 0) text += ",";
      text += "\"" + std::string(kKeys[Pick(0, std::size(kKeys) - 1)]) + "\": " + Value();
    }
    // One file in 21 on average is cut at a random length, and the closing brace is still added
    // afterwards. Most cuts leave broken text for the reader to refuse, but a cut to length 1
    // gives "{}", and a cut at the full length changes nothing.
    if (Pick(0, 20) == 0) text.resize(static_cast<size_t>(Pick(0, static_cast<int>(text.size()))));  // cut short
    return text + "}";
  }

 private:
  // Both ends are included, which is why callers pass size - 1 for an array. from must not exceed
  // to, and File() keeps to that because its text holds at least the opening brace.
  int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  // Picks one of six kinds of value with equal odds, whatever the key, so a key that expects a
  // number also gets lists, nested arrays and null.
  std::string Value() {
    // Several of these sit at the edge of a type: 2147483648 is one more than an int holds, 3.4e39
    // is beyond the largest float, and 1e-45 is about the smallest float above zero.
    static const char* const kNumbers[] = {"0",     "-1",        "1",     "2147483647", "-2147483648", "2147483648",
                                           "1e5",   "1e38",      "-1e38", "1e-45",      "0.5",         "10",
                                           "10.01", "167000000", "-0",    "3.4e39",     "100000"};
    // The backslashes are doubled so that the file holds the escape itself and the reader has to
    // decode it. A real zero character here would end the C string before it reached the file.
    static const char* const kTexts[] = {"NaN",
                                         "Infinity",
                                         "-Infinity",
                                         "",
                                         " ",
                                         "1:1|2:2|3:3",
                                         "|||",
                                         "1:",
                                         ":",
                                         "5:2147483647|2147483647:5",
                                         "-3|-2|-1",
                                         "1,000.5",
                                         "True",
                                         "FALSE",
                                         "2020-12-31 12:22:00",
                                         "9999-12-31 23:59:59",
                                         "0000-00-00 00:00:00",
                                         "caf\\u00e9",
                                         "\\u0000",
                                         "1e5",
                                         "100|120|140|160|180"};
    switch (Pick(0, 5)) {
      case 0:
        return kNumbers[Pick(0, std::size(kNumbers) - 1)];
      case 1:
        // The same numbers again, now in quotes, so that they arrive as text and have to be
        // converted.
        return "\"" + std::string(kNumbers[Pick(0, std::size(kNumbers) - 1)]) + "\"";
      case 2:
        return "\"" + std::string(kTexts[Pick(0, std::size(kTexts) - 1)]) + "\"";
      case 3: {
        // The brackets balance, so a depth of 3 gives [[[]]]. This tries the reader's nesting and
        // not a syntax error.
        const int depth = Pick(1, 40);
        return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
      }
      case 4:
        return Pick(0, 1) ? "true" : "null";
      default: {
        std::string list = "\"";
        // Up to 30 numbers from -5 to 40, each followed by ":" or "|" at random, for example
        // "7:12:-3|". Pairs are therefore often incomplete, the list ends in a separator, and n =
        // 0 leaves an empty text.
        for (int n = Pick(0, 30); n > 0; --n) list += std::to_string(Pick(-5, 40)) + (Pick(0, 1) ? ":" : "|");
        return list + "\"";
      }
    }
  }

  std::mt19937 random_;
};

// Gives the test a world with both scenes. The configuration table and the log echo are global, so
// TearDown has to put them back or later tests in this binary would run with them.
class RandomRemoteConfigs : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetLogEcho(false);
    // The test loads the race scene by kMainSceneIndex, so the order of this list matters.
    world().SetBuildList({SceneDef{"Start", &BuildStartScene}, SceneDef{"Main", &BuildMainScene}});
  }
  void TearDown() override {
    EngineTest::TearDown();
    RemoteConfig::GetInstance().Reset();
    SetLogEcho(true);
  }
  // Members are constructed before SetUp and destroyed after TearDown, so the preference store and
  // the device fakes are in place the whole time the scenes run.
  ScopedPreferenceStore prefs_;
  ScopedDeviceFakes device_{DateTime{2024, 6, 15, 12, 0, 0}};
};

TEST_F(RandomRemoteConfigs, NoneBreaksTheRaceSceneStartOrItsFrame) {
  // The sanitizer build plays a quarter of them: the same kinds of value, each many times the cost.
  constexpr int kFiles = testing::kSanitizerSlowdown > 1 ? 500 : 2000;
  // The fixed seed makes a failure repeatable: running the same build again produces the same
  // files in the same order.
  RemoteConfigGenerator generator(20261225);
  int accepted = 0;
  // Time spent by this process, not by the machine: other test binaries running beside it must not
  // make a sound file look like one that hangs a frame.
  const auto cpuSeconds = [] { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; };
  const double started = cpuSeconds();
  for (int n = 0; n < kFiles; ++n) {
    const std::string file = generator.File();
    std::string error;
    const auto pairs = ParseRemoteConfig(file, error);
    // A refused file leaves the table as it was, yet the scene below is still loaded and played on
    // whatever earlier files have put there.
    if (pairs) {
      ++accepted;
      RemoteConfig::GetInstance().Apply(*pairs);
    }
    // Adds the file's text to any failure in this round. Values applied by earlier files since the
    // last reset may still be in the table, so this text alone does not always reproduce a
    // failure.
    SCOPED_TRACE(file);
    // Goes through levels 1 to 12 and starts over at n = 12, so that the configurations meet
    // different levels. It has to be stored before the scene loads to have an effect on that load.
    PlayerPrefs::SetInt("level", 1 + n % 12);
    world().LoadSceneNow(kMainSceneIndex);
    // The clock starts after the load, so the limit below covers the frame alone. Loading counts
    // only towards the total at the end.
    const double frameStart = cpuSeconds();
    Frames(1);
    // A live LevelManager shows that the scene did start; without this check a frame of an empty
    // scene would pass the limits below.
    ASSERT_NE(LevelManager::instance, nullptr);
    EXPECT_LT(cpuSeconds() - frameStart, 2.0 * testing::kSanitizerSlowdown) << "one frame";
    // Both comparisons are false for NaN, so a scale that is not a number fails here as well as
    // one that is zero, negative or above 10.
    EXPECT_TRUE(Time::timeScale > 0.0f && Time::timeScale <= 10.0f) << Time::timeScale;
    // True at n = 0 as well, so the first file's values are dropped right after its frame, and
    // from then on up to 300 files pile up between resets.
    if (n % 300 == 0) RemoteConfig::GetInstance().Reset();  // the table only grows otherwise
  }
  // Guards against an empty success: if the reader refused nearly everything, the loop would pass
  // while testing hardly any values.
  EXPECT_GT(accepted, kFiles / 2) << "most files are objects of values";
  EXPECT_LT(cpuSeconds() - started, 60.0 * testing::kSanitizerSlowdown) << "all of them";
}

}  // namespace
}  // namespace rl::game
