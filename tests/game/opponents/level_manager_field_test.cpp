// The main race controller's grid: the track's slot tuning, the level and its strength, the race
// screen's top bar and rows, and the cars' finish reports reaching the finishing order.
#include "field_fixture.h"
#include "game/core/game_manager.h"
#include "game/opponents/field_screen.h"
#include "game/race/level_holder.h"
#include "game/race/level_manager.h"
#include "game/vehicle/car_links.h"
#include "platform/device/device.h"

#include <gtest/gtest.h>

namespace rl::game::testing {
namespace {

/// A race screen that registers its top bar and rows.
class StandInScreen : public FieldScreen {
 public:
  Ref<Transform> bar;
  std::vector<Ref<GameObject>> rows;
  // The newest screen takes over the static `main`. The destructor clears it only if it still
  // points here, so destroying an older screen does not unregister a newer one.
  StandInScreen() { main = this; }
  ~StandInScreen() override {
    if (main == this) main = nullptr;
  }
  Transform* upperPanel() const override { return bar.get(); }
  std::span<const Ref<GameObject>> rankingPanelPoses() const override { return rows; }
};

class RaceField : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    // Assigns only the OpponentField part of the manager, so it gets the fixture's pools, start
    // points and top bar while LevelManager's own members keep their values.
    static_cast<OpponentField&>(*manager) = field;
    track = GameObject::Create("Track")->AddComponent<LevelHolder>();
    // Index i in each of these four arrays tunes lane i, so they need at least as many entries as
    // the lanes the test checks.
    track->engineTorque = {3.0f, 2.8f, 2.6f};
    track->numberOfGear = {6, 5, 4};
    track->speedOfGear = {1.5f, 1.4f, 1.3f};
    track->delayTime = {0.0f, 0.1f, 0.2f};
  }

  ScopedDeviceFakes device_;
  LevelManager* manager = nullptr;
  LevelHolder* track = nullptr;
};

TEST_F(RaceField, TheGridTakesTheTracksSlotsTheLevelAndItsStrength) {
  // Level 40 adds 40 * 0.02 = 0.8 torque and 40 * 0.0125 = 0.5 gear speed after the strength is
  // applied. Lane 0 therefore gets 3.0 * 1.1 + 0.8 = 4.1 torque.
  GameManager::Level = 40;
  manager->coefficientOfEnemyPower = 1.1f;
  upperPanel->gameObject().SetActive(false);  // the top bar waits hidden until the race starts
  manager->EnemySpawner(3);
  ASSERT_EQ(manager->enemiesInLevel.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const Enemy& e = *manager->enemiesInLevel[i];
    EXPECT_NEAR(e._vehicleTorque.engineTorque, track->engineTorque[i] * 1.1f + 0.8f, 1e-5f) << "lane " << i;
    EXPECT_NEAR(e._vehicleTorque.speedOfGear, track->speedOfGear[i] * 1.1f + 0.5f, 1e-5f) << "lane " << i;
    EXPECT_EQ(e._vehicleTorque.numberOfGears, track->numberOfGear[i]);
    EXPECT_FLOAT_EQ(e.timeAutoGearDelayTime, track->delayTime[i]);
    ASSERT_TRUE(manager->enemiesSlider[i]);
    EXPECT_EQ(manager->enemiesSlider[i]->transform().parent(), upperPanel);
  }
}

TEST_F(RaceField, ABossLevelOfTheRemoteSpacingRacesABoss) {
  // 8 / 4 = 2, and one back from that is template 1. With a spacing of 5, level 8 would be an
  // ordinary race.
  GameManager::Level = 8;
  manager->bossLevelDensityLocal = 4;
  manager->EnemySpawner(1);
  ASSERT_EQ(manager->enemiesInLevel.size(), 1u);
  EXPECT_EQ(LookOf(*manager->enemiesInLevel[0]), "Boss1");
  EXPECT_EQ(manager->enemiesInLevel[0]->myName.rfind("BOSS ", 0), 0u);
}

TEST_F(RaceField, ARegisteredRaceScreenTakesTheBarsAndShowsTheRanking) {
  StandInScreen screen;
  screen.bar = &GameObject::Create<RectTransform>("TopBar")->transform();
  for (int k = 0; k < 4; ++k) {
    GameObject* row = GameObject::Create<RectTransform>("Row");
    row->AddComponent<Image>();
    GameObject::Create<RectTransform>("Name", &row->transform())->AddComponent<Text>();
    // Rows start hidden, so a row found active at the end must have been switched on by the
    // ranking.
    row->SetActive(false);
    screen.rows.push_back(row);
  }
  GameManager::Level = 2;
  manager->EnemySpawner(2);
  // The registered screen's bar wins over the panel held in the field, which must stay empty.
  EXPECT_EQ(screen.bar->childCount(), 2);
  EXPECT_EQ(upperPanel->childCount(), 0);

  // The player plus two opponents still racing make three entries, so rows 0 to 2 show and the
  // spare fourth row stays hidden.
  manager->RecordPlayerFinish("Racer");
  manager->RankingArrange();
  EXPECT_EQ(manager->finishSıralaması.size(), 3u);
  EXPECT_TRUE(screen.rows[2]->activeSelf());
  EXPECT_FALSE(screen.rows[3]->activeSelf());
}

TEST_F(RaceField, AnOpponentsFinishReportReachesTheFinishingOrder) {
  GameManager::Level = 2;
  manager->EnemySpawner(2);
  Enemy& first = *manager->enemiesInLevel[1];
  ASSERT_NE(CarRace::Main(), nullptr);
  // The report goes through the CarRace interface, as a car would send it. It moves the car from
  // enemiesInLevel to the finishing order, and `first` is still read afterwards, so leaving the
  // list must not destroy the car at once.
  CarRace::Main()->FailPanelRankSort(first);
  EXPECT_EQ(manager->finishSıralaması, std::vector<std::string>{first.myName});
  EXPECT_EQ(manager->enemiesInLevel.size(), 1u);
}

}  // namespace
}  // namespace rl::game::testing
