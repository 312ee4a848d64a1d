// The lever in the main race: it drives Player.instance, reads the profile and the race state of
// the race controller, reports to the analytics log and buzzes the pop cue.
#include "game/controls/main_lever_race.h"
#include "game/core/game_manager.h"
#include "game/race/level_manager.h"
#include "game/vehicle/player.h"
#include "lever_fixture.h"
#include "platform/device/device.h"
#include "platform/prefs/player_prefs.h"
#include "sdk/corvane.h"

namespace rl::testing {
namespace {

using game::GameManager;
using game::GameState;
using game::LevelManager;
using game::Player;

// Runs the fixture's gestures against the real Player, GameManager and LevelManager in place of
// the in-memory car and race. SetUp installs the controls and puts the global race state into a
// known condition, then Show picks the drive mode and area. The tests act through the thumb and
// read the results from the player, the stored preferences, the analytics events and the faked
// device.
class MainRaceLever : public LeverTest {
 public:
  void SetUp() override {
    LeverTest::SetUp();
    device_.SetMobilePlatform(true);
    // Has to follow the base SetUp, which makes the in-memory race the main one; in the opposite
    // order the lever would act on TestCar.
    game::InstallControls(engine());
    player_ = GameObject::Create("PlayerCar")->AddComponent<Player>();
    LevelManager::gameState = GameState::Normal;
    GameManager::Level = 3;
    GameManager::Tutorial = 0;
  }
  void TearDown() override {
    // The race state is static and would otherwise carry over into the next test.
    LevelManager::gameState = GameState::BeforeStart;
    LeverTest::TearDown();
  }
  // Activate sets the mode and gear of the in-memory race and car, so both are set again for the
  // real ones. The mode is written first because Activate already runs a frame with the area
  // shown.
  void Show(const std::string& area, int driveMode) {
    GameManager::DriveMode = driveMode;
    Activate(area, driveMode);
    player_->currentGear = driveMode >= 2 ? 1 : 0;
  }

  // As members, the fakes are in place before SetUp writes to GameManager and last until after
  // TearDown.
  ScopedPreferenceStore prefs_;
  ScopedDeviceFakes device_;
  Player* player_ = nullptr;
};

TEST_F(MainRaceLever, ADragIntoFirstDrivesThePlayersCarAndReportsIt) {
  Show("gearArea", game::kDragDrive);
  player_->KMh = 12.7f;
  Press("Knob");
  EXPECT_TRUE(player_->changinGearsAuto);
  Enter("Slot10");
  Enter("Slot1");
  EXPECT_EQ(player_->currentGear, 1);
  EXPECT_TRUE(player_->theEngineIsRunning);
  EXPECT_EQ(PlayerPrefs::GetInt("isTutorialComplete"), 1);

  ASSERT_FALSE(Corvane::events().empty());
  const AnalyticsEvent& e = Corvane::events().back();
  EXPECT_EQ(e.type, "user_changedGear");
  EXPECT_EQ(e.level, 3);
  ASSERT_TRUE(e.params.has_value());
  EXPECT_EQ(e.params->intVals.at("previousGear"), 0);
  EXPECT_EQ(e.params->doubleVals.at("newGear"), 1.0);
  // The speed of 12.7 is cut to whole units; rounding would give 13.
  EXPECT_EQ(e.params->stringVals.at("currentSpeed"), "12 KMh");
  // The waypoint and the gear each pop.
  EXPECT_EQ(device_.vibration().cues().size(), 2u);
}

TEST_F(MainRaceLever, PressingTheKnobStartsLevelOne) {
  Show("gearArea", game::kDragDrive);
  // Overrides the level 3 and running race from SetUp. The press starts the race but leaves the
  // car in neutral.
  GameManager::Level = 1;
  LevelManager::gameState = GameState::BeforeStart;
  Press("Knob");
  EXPECT_EQ(LevelManager::gameState, GameState::Normal);
  EXPECT_EQ(player_->currentGear, 0);
}

TEST_F(MainRaceLever, TapsAfterTheRaceAreIgnored) {
  Show("gearArea", game::kEasyTapDrive);
  LevelManager::gameState = GameState::Victory;
  Tap("Slot1");
  // A third of a second, so that a gear engaged late by the tap would still be noticed.
  Frames(20);
  EXPECT_EQ(player_->currentGear, 0);
}

TEST_F(MainRaceLever, AShiftDefusesTheEngineBomb) {
  Show("gearAreaM", game::kManualTapDrive);
  player_->isEngineBombWorking = true;
  Tap("Slot2");
  // No extra frames are run: the gear must be in within the two frames of the tap itself.
  EXPECT_EQ(player_->currentGear, 2);
  EXPECT_FALSE(player_->isEngineBombWorking);
}

TEST_F(MainRaceLever, WithoutACarTheLeverMovesButDrivesNothing) {
  Show("gearArea", game::kDragDrive);
  Object::Destroy(&player_->gameObject());
  player_ = nullptr;
  // Lets the destruction take effect before the thumb presses the knob.
  Frames(1);
  Press("Knob");
  Enter("Slot10");
  Enter("Slot1");
  EXPECT_EQ(slotIndex(), 1);
  EXPECT_TRUE(Corvane::events().empty());
}

}  // namespace
}  // namespace rl::testing
