// The main race scene's start: profile, race state, tuning of the level, car, track and reminder,
// in the order the scene's objects rely on; and the opponents' progress bars while racing.
#include "game/race/level_manager.h"

#include "game/content/scenes.h"
#include "game/core/game_manager.h"
#include "game/presentation/transform_fixer.h"
#include "game/race/level_holder.h"
#include "platform/device/device.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/ui/slider.h"
#include "sdk/remote_config.h"
#include "support/game_scene_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rl::game {
namespace {

/// Notes what the race controller had done when the other scene objects started.
class StartProbe : public Component {
 public:
  // Static, so the notes outlive the scene and its probe; for the same reason SetUp has to clear
  // them before each test.
  static inline std::vector<std::string> seen;
  void Start() override {
    const LevelManager* manager = LevelManager::instance;
    // A placed car and a chosen map are the signs that the controller's setup has run. Each probe
    // adds two entries, this one and then the race state.
    seen.push_back(manager && manager->newPlayer && manager->map > 0 ? "after setup" : "before setup");
    seen.push_back(std::string(GameStateName(LevelManager::gameState)));
  }
};

class RaceSetup : public testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    LevelManager::gameState = GameState::Victory;  // what a finished race leaves behind
    StartProbe::seen.clear();
    // The order matters: scenes are loaded by index, so Start and Main must stand where
    // kStartSceneIndex and kMainSceneIndex point.
    world().SetBuildList(
        {SceneDef{"Start", &BuildStartScene}, SceneDef{"Main", [] {
                                                         BuildMainScene();
                                                         GameObject::Create("Probe")->AddComponent<StartProbe>();
                                                       }}});
  }
  void TearDown() override { GameSceneTest::TearDown(); }
  /// Loads the main race scene and runs its first frame (the scene-start work).
  LevelManager& StartRace() {
    // Loading replaces the previous race, so a reference from an earlier call must not be used
    // after the next one.
    world().LoadSceneNow(kMainSceneIndex);
    Frames(1);
    EXPECT_NE(LevelManager::instance, nullptr);
    return *LevelManager::instance;
  }
  // Applies a single key to the shared configuration. The controller reads its tuning when the
  // scene starts, so call this before StartRace.
  void Remote(const std::string& key, const std::string& value) { RemoteConfig::GetInstance().Apply({{key, value}}); }

  ScopedPreferenceStore prefs_;
  // The clock is pinned so that the reminder's fire time can be compared to the second.
  ScopedDeviceFakes device_{DateTime{2024, 6, 15, 12, 0, 0}};
};

TEST_F(RaceSetup, AFreshProfileStartsLevelOneWaitingOnMapOne) {
  LevelManager& race = StartRace();
  EXPECT_EQ(GameManager::Level, 1);
  EXPECT_EQ(LevelManager::gameState, GameState::BeforeStart);
  EXPECT_EQ(race.map, 1);
  EXPECT_EQ(race.levelEnemyCount, 0);
  EXPECT_FLOAT_EQ(race.coefficientOfEnemyPower, 1.0f);
  EXPECT_EQ(race.bossLevelDensityLocal, 5);
  EXPECT_EQ(race.rateUsShowLevel, 2);
  EXPECT_NE(GameObject::Find("Level1"), nullptr);
  EXPECT_EQ(Object::FindObjectsOfType<LevelHolder>().size(), 1u);
}

TEST_F(RaceSetup, TheCarsSeeTheRaceControllerWhileItLives) {
  // Differs from the default spacing of 5, so the value read back through CarRace must have come
  // from the live controller.
  Remote("bossLevelDensity", "4");
  StartRace();
  ASSERT_NE(CarRace::main, nullptr);
  EXPECT_EQ(CarRace::main->bossLevelDensityLocal(), 4);
  EXPECT_EQ(CarRace::MainState(), GameState::BeforeStart);
  EXPECT_EQ(CarRace::main->finishLine(), nullptr);
  // MainState has to follow the change at once, which rules out a copy taken when the race was set
  // up.
  LevelManager::gameState = GameState::Normal;
  EXPECT_EQ(CarRace::MainState(), GameState::Normal);
  // Leaving the race scene must clear the pointer, or cars would reach a controller that no longer
  // exists.
  world().LoadSceneNow(kStartSceneIndex);
  EXPECT_EQ(CarRace::main, nullptr);
}

TEST_F(RaceSetup, EachRaceStartsTheBossMaterialUntinted) {
  world().LoadSceneNow(kMainSceneIndex);
  // The tint is applied after the load but before the first frame, so only the scene-start work of
  // that frame can bring the white back.
  LevelManager::instance->zevoAbiBossMaterial->SetColor("_Color", Color{0.8f, 0.1f, 0.1f, 1.0f});
  Frames(1);
  EXPECT_EQ(LevelManager::instance->zevoAbiBossMaterial->color(), Color::White());
}

TEST_F(RaceSetup, StoredLevelsOutsideTheTableStillRaceOnATrack) {
  struct Case {
    int level;
    int map;
  };
  // 42 maps: past level 42 the maps from 10 on cycle; a level below 1 races level 1's map.
  const Case cases[] = {{0, 1}, {-5, 1}, {42, 42}, {43, 10}, {75, 42}, {76, 10}, {100, 5}, {2147483647, 34}};
  for (const Case& c : cases) {
    // Writes the stored key directly, the way a damaged or very old profile would deliver it, and
    // so tests the range handling when it is read.
    PlayerPrefs::SetInt("level", c.level);
    LevelManager& race = StartRace();
    EXPECT_EQ(race.map, c.map) << "level " << c.level;
    EXPECT_NE(GameObject::Find("Level" + std::to_string(c.map)), nullptr) << "level " << c.level;
  }
}

TEST_F(RaceSetup, TheRaceControllerSetsUpBeforeTheOtherSceneObjectsStart) {
  StartRace();
  // One probe started once: the car and map were ready, and the Victory left over by SetUp had
  // already been replaced.
  EXPECT_EQ(StartProbe::seen, (std::vector<std::string>{"after setup", "BeforeStart"}));
}

TEST_F(RaceSetup, TheChosenCarStandsAtTheStartAndTheCameraRigFollowsItsBody) {
  PlayerPrefs::SetInt("selectedCarIndex", 3);
  LevelManager& race = StartRace();
  ASSERT_TRUE(race.newPlayer);
  EXPECT_EQ(race.newPlayer->name, "PlayerCar3");
  EXPECT_EQ(race.newPlayer->transform().position(), race.playerPos);
  auto* fixer = race.playerFollower->GetComponent<TransformFixer>();
  ASSERT_NE(fixer, nullptr);
  // The rig follows the car's first child, its body, and not the root object, so the order of the
  // car's children matters.
  EXPECT_EQ(fixer->playerTransform.get(), race.newPlayer->transform().GetChild(0));
}

TEST_F(RaceSetup, ASelectedCarOutsideTheTemplatesPlacesCarZero) {
  // One below the range, the first index past it and one far outside; all of them must fall back
  // to car 0 before the templates are indexed.
  for (int index : {-1, kCarCount, 999}) {
    PlayerPrefs::SetInt("selectedCarIndex", index);
    LevelManager& race = StartRace();
    ASSERT_TRUE(race.newPlayer) << index;
    EXPECT_EQ(race.newPlayer->name, "PlayerCar0") << index;
  }
}

TEST_F(RaceSetup, PlacingTheCarAgainReplacesTheOldOne) {
  LevelManager& race = StartRace();
  GameObject* first = race.newPlayer.get();
  PlayerPrefs::SetInt("selectedCarIndex", 2);
  // Called a second time within the same scene, so it has to remove the car placed at the start as
  // well as create the new one.
  race.PlayerInstantiater();
  Frames(1);
  EXPECT_EQ(race.newPlayer->name, "PlayerCar2");
  std::vector<std::string> cars;
  // Searches the whole world, because newPlayer alone would not reveal an old car left standing on
  // the track.
  for (const auto& go : world().objects())
    if (go->name.rfind("PlayerCar", 0) == 0) cars.push_back(go->name);
  EXPECT_EQ(cars, (std::vector<std::string>{"PlayerCar2"}));
  // `first` is only compared as an address here; its object has been destroyed and must not be
  // dereferenced.
  EXPECT_NE(first, race.newPlayer.get());
}

TEST_F(RaceSetup, TheLevelPicksItsOpponentStrengthAndCount) {
  struct Case {
    int level;
    const char* power;
    const char* count;
    float expectedPower;
    int expectedCount;
  };
  // Level n takes entry n - 1 of each table split at "|", with the power given in percent: level 2
  // of "100|120|140" is 1.2. An entry that is absent, empty or not a number falls back to 1.0 and
  // 3, as does level 0. Level 1 has no opponents whatever the table says, and a negative power is
  // passed through.
  const Case cases[] = {
      {1, "100", "3", 1.0f, 0},
      {1, "150|200", "2|2", 1.5f, 0},
      {2, "100", "3", 1.0f, 3},
      {2, "100|120|140", "1|2|3", 1.2f, 2},
      {4, "100|120|140", "1|2|3", 1.0f, 3},
      {2, "100|abc", "1|x", 1.0f, 3},
      {2, "100||", "1|", 1.0f, 3},
      {3, "100|120|-50", "3|3|5", -0.5f, 5},
      {0, "80|90", "1|2", 1.0f, 3},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetInt("level", c.level);
    Remote("coefficientOfEnemyPower", c.power);
    Remote("enemyCountInLevel", c.count);
    LevelManager& race = StartRace();
    EXPECT_FLOAT_EQ(race.coefficientOfEnemyPower, c.expectedPower) << "level " << c.level << " " << c.power;
    EXPECT_EQ(race.levelEnemyCount, c.expectedCount) << "level " << c.level << " " << c.count;
  }
}

TEST_F(RaceSetup, RemoteTablesChooseTheTrack) {
  Remote("levelArranger", "");
  // Takes two maps out of the 42, which leaves the 40 checked below.
  Remote("discardLevel", "2|12");
  PlayerPrefs::SetInt("level", 41);
  LevelManager& race = StartRace();
  // 40 maps in play, 31 of them cycled from 10 on: level 41 is the first cycled one.
  EXPECT_EQ(race.avaibleMapList.size(), 40u);
  EXPECT_EQ(race.map, 10);
  EXPECT_NE(GameObject::Find("Level10"), nullptr);
}

TEST_F(RaceSetup, TheStoreReviewIsAskedAtEveryStartOfItsLevelOnly) {
  Remote("rateUsShowLevel", "5");
  // Level 5 starts twice and is asked for twice, so nothing remembers an earlier request. Level 10
  // shows that the setting names one level and not an interval.
  for (int level : {4, 5, 5, 6, 10}) {
    PlayerPrefs::SetInt("level", level);
    StartRace();
  }
  EXPECT_EQ(device_.storeReview().requestCount(), 2);
}

TEST_F(RaceSetup, TheReminderIsReplacedByOneForTomorrowAtTwoInTheAfternoon) {
  Remote("notificationTitle", "Your rivals are waiting");
  StartRace();
  // The second start must cancel the first reminder before scheduling its own, otherwise two would
  // be waiting.
  StartRace();
  const std::vector<LocalNotification>& scheduled = device_.notifications().scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].channel, "channel_id");
  EXPECT_EQ(scheduled[0].title, "Your rivals are waiting");
  EXPECT_EQ(scheduled[0].body, "RACE NOW!");
  EXPECT_EQ(scheduled[0].fireTime, (DateTime{2024, 6, 16, 14, 0, 0}));
  // 86400 seconds is one day, so the reminder comes back daily at the same hour.
  EXPECT_EQ(scheduled[0].repeatSeconds, 86400);
  EXPECT_TRUE(scheduled[0].autoCancel);
  // The first three calls belong to the first start and fix their order: old reminders are
  // cancelled, then the channel is registered, and only then is something scheduled on it.
  const std::vector<std::string> firstStart(device_.notifications().calls().begin(),
                                            device_.notifications().calls().begin() + 3);
  EXPECT_EQ(firstStart, (std::vector<std::string>{"CancelAll", "RegisterChannel channel_id", "Schedule channel_id"}));
  ASSERT_EQ(device_.notifications().channels().size(), 1u);
  EXPECT_EQ(device_.notifications().channels()[0].name, "Default Channel");
  EXPECT_EQ(device_.notifications().channels()[0].description, "Generic notifications");
  EXPECT_EQ(device_.notifications().channels()[0].importance, NotificationImportance::Default);
}

TEST_F(RaceSetup, TomorrowCrossesMonthAndYearEnds) {
  struct Case {
    DateTime now;
    DateTime fire;
  };
  // The hour of the start makes no difference: midnight and exactly two in the afternoon both lead
  // to the next day. The other rows cross the end of February in a leap year and in a common year,
  // and the end of a year.
  const Case cases[] = {
      {{2024, 6, 15, 0, 0, 0}, {2024, 6, 16, 14, 0, 0}},    {{2024, 6, 15, 14, 0, 0}, {2024, 6, 16, 14, 0, 0}},
      {{2024, 2, 28, 23, 59, 59}, {2024, 2, 29, 14, 0, 0}}, {{2023, 2, 28, 9, 0, 0}, {2023, 3, 1, 14, 0, 0}},
      {{2024, 12, 31, 23, 30, 0}, {2025, 1, 1, 14, 0, 0}},
  };
  for (const Case& c : cases) {
    device_.clock().Set(c.now);
    StartRace();
    ASSERT_EQ(device_.notifications().scheduled().size(), 1u);
    EXPECT_EQ(device_.notifications().scheduled()[0].fireTime, c.fire) << FormatSortable(c.now);
  }
}

TEST_F(RaceSetup, TheDeviceServicesAreStartedByTheRaceController) {
  StartRace();
  StartRace();
  // Two starts initialize the mobile utilities once but the vibration twice, so only the first of
  // these services is guarded against repeated starts.
  EXPECT_EQ(device_.mobileUtilities().initializeCount(), 1);
  EXPECT_EQ(device_.vibration().initCount(), 2);
}

TEST_F(RaceSetup, ANamesTextEndingWithALineFeedGivesAnEmptyLastName) {
  world().SetBuildList({SceneDef{"Race", [] {
                                   auto* manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
                                   // Splitting at line feeds yields a piece after the last one
                                   // too, so two names with a closing line feed become three
                                   // entries, the last one empty.
                                   manager->textFile = std::make_shared<TextAsset>(TextAsset{"Ada\nBora\n"});
                                 }}});
  world().LoadSceneNow(0);
  Frames(1);
  EXPECT_EQ(LevelManager::instance->namesList, (std::vector<std::string>{"Ada", "Bora", ""}));
}

TEST_F(RaceSetup, ABossLevelDensityBelowOneMeansNoBossLevels) {
  struct Case {
    const char* density;
    std::vector<int> bossLevels;
  };
  // Zero and negative spacings must be caught before the level is divided by them; a spacing of 1
  // makes every level a boss level.
  const Case cases[] = {{"5", {5, 10, 15, 20}}, {"0", {}}, {"-3", {}}, {"1", {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                                              11, 12, 13, 14, 15, 16, 17, 18, 19, 20}}};
  for (const Case& c : cases) {
    Remote("bossLevelDensity", c.density);
    LevelManager& race = StartRace();
    std::vector<int> got;
    for (int level = 1; level <= 20; ++level)
      if (race.IsBossLevel(level)) got.push_back(level);
    EXPECT_EQ(got, c.bossLevels) << c.density;
  }
}

class SavedProfile : public RaceSetup {
 protected:
  // Declared in the derived fixture, so it is created after the base's store and destroyed before
  // it. It keeps its data in a temporary directory, which lets the test reopen it.
  ScopedPreferenceStore disk_{ScopedPreferenceStore::Kind::TemporaryDirectory};
};

TEST_F(SavedProfile, ARestartRacesTheStoredLevelWithTheStoredCar) {
  StartRace();
  GameManager::Level = 7;
  GameManager::SelectedCarIndex = 4;
  GameManager::TotalCoin = 1250;
  // Reopening stands in for a restart of the game: whatever is read from here on has to come from
  // what was written to disk.
  disk_.Reopen();
  world().LoadSceneNow(kStartSceneIndex);
  LevelManager& race = StartRace();
  EXPECT_EQ(race.map, 7);
  EXPECT_EQ(race.newPlayer->name, "PlayerCar4");
  EXPECT_EQ(GameManager::TotalCoin, 1250);
  // Nothing in this test sets the sound level, so this value was stored by the game's own start.
  EXPECT_EQ(PlayerPrefs::GetInt("soundLevel"), 1);
}

class ProgressBars : public RaceSetup {
 protected:
  /// An opponent in slot 0 with its body at `bodyZ` and a progress bar, on a track finishing at
  /// `finishZ`.
  Slider* PlaceOpponent(float bodyZ, float finishZ) {
    // The race is started first and its members are filled in by hand afterwards, because the
    // scene's start would otherwise set up its own grid over them.
    LevelManager& race = StartRace();
    Object::FindObjectOfType<LevelHolder>()->enemyCount = 1;
    GameObject* finish = GameObject::Create("FinishLine");
    finish->transform().SetPosition(Vector3(0.0f, 0.0f, finishZ));
    race.finishLine = finish;
    GameObject* car = GameObject::Create("Enemy0");
    GameObject* body = GameObject::Create("Body", &car->transform());
    // The body stands off to the side at x = 3, so a share computed from the full distance and not
    // from z alone would miss the expected value. It must be child 0, where the progress is read.
    body->transform().SetPosition(Vector3(3.0f, 0.0f, bodyZ));
    race.enemyInScene = {car};
    GameObject* bar = GameObject::Create<RectTransform>("EnemySlider0");
    race.enemiesSlider = {bar};
    return bar->AddComponent<Slider>();
  }
};

TEST_F(ProgressBars, TheyShowTheShareOfTheDistanceCoveredWhileRacing) {
  Slider* bar = PlaceOpponent(100.0f, 400.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.0f) << "inert before the start";
  LevelManager::gameState = GameState::Normal;
  // The body at z = 100 with the finish at 400 gives 100 / 400 = 0.25.
  Frames(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  LevelManager::gameState = GameState::Victory;
  // If the bar were still updated it would now show 300 / 400 = 0.75, so the old value proves that
  // it is frozen.
  LevelManager::instance->enemyInScene[0]->transform().GetChild(0)->SetPosition(Vector3(3.0f, 0.0f, 300.0f));
  Frames(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f) << "frozen once the race is decided";
}

TEST_F(ProgressBars, MissingPiecesLeaveTheBarsAlone) {
  // A finish at z = 0 would make the share a division by zero; the bar has to keep its value
  // instead.
  Slider* bar = PlaceOpponent(100.0f, 0.0f);
  LevelManager::gameState = GameState::Normal;
  Frames(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.0f) << "a finish line at the start line";
  // Each frame from here runs with another piece gone, first the finish line and the list of bars,
  // then the track, and the update has to get through all of them.
  LevelManager::instance->finishLine = nullptr;
  LevelManager::instance->enemiesSlider.clear();
  Frames(1);
  Object::Destroy(Object::FindObjectOfType<LevelHolder>());
  Frames(2);
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);
}

}  // namespace
}  // namespace rl::game
