// The race settings the race screen derives from the remote values at every scene start.
#include "hud_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace rl::testing {
namespace {

using SetValues = HudTest;

// Each test stores remote values or GameManager values first, calls StartScene, then reads what
// the HUD, the camera or GameManager holds afterwards. The order matters because the settings are
// derived during the scene start, so a value written later would not be seen. A test runs its
// whole table inside one fixture, so remote values of one case last into the next unless they are
// overwritten or Reset clears them. Many cases give values outside the accepted range and expect a
// fallback, not an error.
TEST_F(SetValues, PickTheDriveModeFromTheLastTrueFlag) {
  struct Case {
    const char *easy, *swipe, *tap;
    int mode;
    const char* gearPanel;
  };
  // The flags are taken in the order easy, swipe, tap and the last true one wins: true, true,
  // false gives 2, and true, true, true gives 3. With all three false the mode is 0. Modes 2 and 3
  // go with the gearAreaM panel, 0 and 1 with gearArea.
  const std::vector<Case> cases = {
      {nullptr, nullptr, nullptr, 1, "gearArea"},  // the defaults: easy tap drive
      {"false", "false", "false", 0, "gearArea"}, {"true", "false", "false", 1, "gearArea"},
      {"false", "true", "false", 2, "gearAreaM"}, {"true", "true", "false", 2, "gearAreaM"},
      {"false", "false", "true", 3, "gearAreaM"}, {"true", "true", "true", 3, "gearAreaM"},
      {"false", "true", "true", 3, "gearAreaM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.easy << " " << c.swipe << " " << c.tap);
    // A null entry means the value is not set at all, so the flags of the case before have to go
    // first.
    RemoteConfig::GetInstance().Reset();
    if (c.easy) Remote("driveModeEasy_tapDrive", c.easy);
    if (c.swipe) Remote("driveModeM_swipeDrive", c.swipe);
    if (c.tap) Remote("driveModeM_tapDrive", c.tap);
    // Any case that expects 0, 1 or 3 would fail if the scene start kept this old value.
    GameManager::DriveMode = 2;  // what the last race left
    StartScene();
    EXPECT_EQ(GameManager::DriveMode, c.mode);
    EXPECT_EQ(hud().selectedGear()->name, c.gearPanel);
  }
}

TEST_F(SetValues, TakeTheCameraOffsetOnlyWithinItsTable) {
  struct Case {
    const char* remote;
    int index;
  };
  // Index 4 is the last one accepted. 5, 7, -1 and the unreadable "two" all fall back to 0.
  for (const Case c :
       {Case{"0", 0}, Case{"3", 3}, Case{"4", 4}, Case{"7", 0}, Case{"5", 0}, Case{"-1", 0}, Case{"two", 0}}) {
    SCOPED_TRACE(c.remote);
    Remote("cameraOffset", c.remote);
    StartScene();
    EXPECT_EQ(hud().cameraOffset, c.index);
    // The camera's own preset at scene start, the race screen's own when the race starts.
    EXPECT_EQ(camera().offset, camera().offsetArray[c.index]);
    // The tap replaces the camera's offset, so the camera's own preset has to be compared before
    // it.
    hud().TapToPlayHandleEvent();
    EXPECT_EQ(camera().offset, hud().cameraOffsetArray[c.index]);
  }
}

TEST_F(SetValues, KeepOnlyAWonLastRaceAsLevelStatus) {
  // Only 1 survives a scene start, and every other stored number in the table becomes 0.
  for (const auto& [stored, kept] : std::vector<std::pair<int, int>>{{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {5, 0}}) {
    SCOPED_TRACE(stored);
    GameManager::LevelStatus = stored;
    StartScene();
    EXPECT_EQ(GameManager::LevelStatus, kept);
  }
}

TEST_F(SetValues, ChooseTheThirdUpgradeSlotFromTheEngineBombAndTheOilSystem) {
  struct Case {
    // No value means that no car exists when the scene starts; otherwise it is the flag the car
    // already holds.
    std::optional<bool> carBomb;
    bool remoteBomb, oil;
    // Oil gives 2 whatever the bomb flags say. Without oil, a bomb from either the car or the
    // remote value gives 1, and neither gives 0.
    int slot;
  };
  // The car sets its flag up only after the screen has laid out the menu: the remote value it will
  // read decides the slot; a flag the car already holds counts too.
  for (const Case& c :
       {Case{std::nullopt, false, false, 0}, Case{std::nullopt, false, true, 2}, Case{std::nullopt, true, false, 1},
        Case{std::nullopt, true, true, 2}, Case{false, false, false, 0}, Case{false, true, false, 1},
        Case{true, false, false, 1}, Case{true, false, true, 2}}) {
    SCOPED_TRACE(::testing::Message() << (c.carBomb ? (*c.carBomb ? "bomb car" : "car") : "no car")
                                      << (c.remoteBomb ? ", remote bomb" : "") << (c.oil ? ", oil" : ""));
    RemoteConfig::GetInstance().Reset();
    Remote("engineBombActive", c.remoteBomb ? "true" : "false");
    Remote("oilSystemActive", c.oil ? "true" : "false");
    // Starting from 1 shows that the results 0 and 2 were written by the scene start and not left
    // over.
    GameManager::OfflineOrCooler = 1;
    StartScene(5, c.carBomb);
    EXPECT_EQ(GameManager::OfflineOrCooler, c.slot);
    EXPECT_EQ(hud().oilSystemActive, c.oil);
    // The instance is static, so the car of this case would otherwise still be set when the next
    // one begins.
    game::Player::instance = nullptr;
  }
}

TEST_F(SetValues, FigureTheTankTimeFromBaseOilLevelAndLevelBonus) {
  struct Case {
    const char* what;
    int level, oilLevel;
    const char *base, *increase, *booster;
    float seconds;
  };
  // The growth is a share of the base for each oil level: 32 * (1 + 2 * 0.25) = 48, and with
  // remote values 40 * (1 + 1 * 0.5) = 60. A level bonus is added in seconds: the list
  // "2:5|3:7|3:9" on level 3 gives 32 + 7 = 39.
  const std::vector<Case> cases = {
      {"defaults", 1, 0, nullptr, nullptr, nullptr, 32.0f},
      {"two oil levels", 1, 2, nullptr, nullptr, nullptr, 48.0f},
      {"a bonus level of the default list", 20, 0, nullptr, nullptr, nullptr, 42.0f},
      {"a level between the bonus levels", 22, 1, nullptr, nullptr, nullptr, 40.0f},
      {"remote base and growth", 1, 1, "40", "0.5", nullptr, 60.0f},
      {"a remote bonus list, first entry of the level wins", 3, 0, nullptr, nullptr, "2:5|3:7|3:9", 39.0f},
      {"a malformed bonus entry is skipped", 3, 0, nullptr, nullptr, "3-7|3:4", 36.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Null columns stand for the built-in defaults, which apply only once the remote values of the
    // last case are gone.
    RemoteConfig::GetInstance().Reset();
    if (c.base) Remote("oilBaseValue", c.base);
    if (c.increase) Remote("oilUpgradeIncreaseAmount", c.increase);
    if (c.booster) Remote("fuelBaseBooster", c.booster);
    GameManager::Level = c.level;
    GameManager::OilUpgrade = c.oilLevel;
    StartScene();
    EXPECT_FLOAT_EQ(hud().oilTotalTime, c.seconds);
    EXPECT_EQ(hud().oilUsageTime, 0.0f);
  }
}

TEST_F(SetValues, HoldTheRefillSharesToAFullTank) {
  // Shares are clamped to the range 0 to 1: 1.5 becomes 1, -0.2 becomes 0, and 0.3 passes
  // unchanged.
  for (const auto& [remote, share] :
       std::vector<std::pair<const char*, float>>{{"1.5", 1.0f}, {"-0.2", 0.0f}, {"0.3", 0.3f}}) {
    SCOPED_TRACE(remote);
    Remote("oilRewardPercentage", remote);
    Remote("oilMoreFuelRewardPercentage", remote);
    StartScene();
    EXPECT_FLOAT_EQ(hud().oilRewardPercentage, share);
    EXPECT_FLOAT_EQ(hud().oilMoreFuelRewardPercentage, share);
  }
}

TEST_F(SetValues, UseTheOilBarOfTheChosenSide) {
  // Only 0 and 1 are valid indexes into the two lists; 2 and -1 use side 0.
  for (const auto& [remote, side] : std::vector<std::pair<const char*, int>>{{"0", 0}, {"1", 1}, {"2", 0}, {"-1", 0}}) {
    SCOPED_TRACE(remote);
    Remote("oilPanelLeftOrRight", remote);
    StartScene();
    EXPECT_EQ(hud().oilProgressBar.get(), hud().oilProgressBarList[side].get());
    EXPECT_EQ(hud().moreFuelButton.get(), hud().moreFuelButtonList[side].get());
  }
}

TEST_F(SetValues, ReadTheEventDatesAndFallBackToTheDefaultOnesWhenTheyDoNotRead) {
  Remote("santaEventStartDate", "2024-12-20 08:00:00");
  // The day-first form does not parse, so this date alone falls back while the start date keeps
  // its remote value. The announce date is not set and takes its default too.
  Remote("santaEventEndDate", "31/12/2024");
  StartScene();
  // The extra parentheses keep the macro from splitting the braced date at its commas.
  EXPECT_EQ(hud().santaEventStartDate, (DateTime{2024, 12, 20, 8, 0, 0}));
  EXPECT_EQ(hud().santaEventEndDate, (DateTime{2020, 12, 31, 23, 0, 0}));
  EXPECT_EQ(hud().santaEventAnnounceDate, (DateTime{2020, 12, 31, 12, 21, 0}));
}

}  // namespace
}  // namespace rl::testing
