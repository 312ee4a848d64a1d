// The starting grid: how many opponents a race gets, their names and templates (boss levels
// included), what happens when the pools run dry, their bars and the level's engine bonus.
#include "field_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace rl::game::testing {
namespace {

TEST_F(FieldTest, EveryLaneGetsACarAndABarAtItsStartPoint) {
  struct Case {
    int level;
    int enemyCount;
  } cases[] = {{1, 0}, {2, 1}, {3, 2}, {7, 3}};
  for (const Case& c : cases) {
    // Spawning uses up names and templates, so each case works on its own copy and starts from
    // full pools.
    OpponentField f = field;
    f.SpawnField(c.enemyCount, {.level = c.level}, {}, upperPanel);
    ASSERT_EQ(f.enemiesSlider.size(), static_cast<size_t>(c.enemyCount)) << "level " << c.level;
    EXPECT_EQ(f.enemiesInLevel.size(), static_cast<size_t>(c.enemyCount)) << "level " << c.level;
    for (int i = 0; i < c.enemyCount; ++i) {
      const size_t lane = static_cast<size_t>(i);
      ASSERT_TRUE(f.enemyInScene[lane]) << "level " << c.level << " lane " << i;
      EXPECT_EQ(f.enemyInScene[lane]->transform().position(), f.enemiesPos[lane]->position());
      ASSERT_TRUE(f.enemiesSlider[lane]);
      EXPECT_EQ(f.enemiesSlider[lane]->transform().parent(), upperPanel);
    }
    // Only the cars are destroyed here. The bars stay under upperPanel and add up over the cases,
    // which the count after the loop relies on.
    for (const Ref<GameObject>& car : f.enemyInScene)
      if (car) Object::Destroy(car.get());
    Frames(1);
  }
  // 0 + 1 + 2 + 3 bars from the four cases; a change to the case table changes this sum.
  EXPECT_EQ(upperPanel->childCount(), 6);
}

TEST_F(FieldTest, NoNameAndNoOrdinaryTemplateComesTwiceInARace) {
  field.SpawnField(3, {.level = 2}, {}, upperPanel);
  std::set<std::string> names, looks;
  // A set's insert reports false in `second` when the value is already there, so a repeated name
  // or look fails on the car that repeats it.
  for (Enemy* e : Placed()) {
    EXPECT_TRUE(names.insert(e->myName).second) << e->myName;
    EXPECT_TRUE(looks.insert(LookOf(*e)).second) << LookOf(*e);
    EXPECT_EQ(LabelOf(*e), e->myName);
    // The Enemy component sits on a child of the spawned object, and it is the parent object that
    // carries the racer's name.
    EXPECT_EQ(e->transform().parent()->gameObject().name, e->myName);
    EXPECT_EQ(LookOf(*e).rfind("Ordinary", 0), 0u);
  }
  EXPECT_EQ(names.size(), 3u);
  // Three draws leave two of five names and one of four ordinary templates, which shows that each
  // draw removes its entry from the pool.
  EXPECT_EQ(field.namesList.size(), 2u);
  EXPECT_EQ(field.enemyPrefabs.size(), 1u);
  // nameIndex holds the name drawn last, so after the spawn it matches the car in the last lane.
  EXPECT_EQ(field.nameIndex, Placed().back()->myName);
}

TEST_F(FieldTest, BossLevelsRaceTheBossTemplateOfTheirSpan) {
  struct Case {
    int level;
    size_t bossCount;
    const char* look;
  } cases[] = {
      {5, 3, "Boss0"},   // (5 / 5) mod 3 = 1, one back
      {10, 3, "Boss1"},  // 2, one back
      {15, 3, "Boss0"},  // 3 mod 3 = 0 stays 0
      {20, 3, "Boss0"},  // 4 mod 3 = 1, one back
      {10, 1, "Boss0"},  // a single boss template is always the one
  };
  for (const Case& c : cases) {
    OpponentField f = field;
    // Cuts the copied pool to the number of boss templates the case needs; the fixture's own pool
    // is left whole for the next case.
    f.bossPrefabs.resize(c.bossCount);
    f.SpawnField(1, {.level = c.level, .bossLevelDensity = 5}, {}, upperPanel);
    ASSERT_EQ(Placed().size(), 0u);  // the fixture's own field stays empty
    ASSERT_EQ(f.enemiesInLevel.size(), 1u);
    Enemy& boss = *f.enemiesInLevel[0];
    EXPECT_EQ(LookOf(boss), c.look) << "level " << c.level;
    // nameIndex keeps the plain drawn name. The "BOSS " prefix is put on the car's name, its label
    // and the scene object, but not on the stored draw.
    const std::string drawn = f.nameIndex;
    EXPECT_EQ(boss.myName, "BOSS " + drawn);
    EXPECT_EQ(LabelOf(boss), "BOSS " + drawn);
    EXPECT_EQ(f.enemyInScene[0]->name, "BOSS " + drawn);
    // The ordinary template drawn beside the boss leaves the pool all the same.
    EXPECT_EQ(f.enemyPrefabs.size(), 3u);
    Object::Destroy(f.enemyInScene[0].get());
    Frames(1);
  }
}

TEST_F(FieldTest, BossTemplateIndexTable) {
  struct Case {
    int level, density;
    size_t count;
    std::optional<size_t> index;
  } cases[] = {
      {5, 5, 6, 0},
      {10, 5, 6, 1},
      {30, 5, 6, 0},
      {25, 5, 6, 4},
      {15, 5, 3, 0},
      {4, 5, 6, std::nullopt},  // not a boss level
      {5, 5, 0, std::nullopt},  // no boss templates
      {5, 0, 6, std::nullopt},  // no boss levels at all
      {6, 3, 2, 0},             // (6 / 3) mod 2 = 0
      {6, 3, 4, 1},             // 2, one back
  };
  // The index is (level / density) mod count, less one unless it is already 0. Level 25 gives 5
  // mod 6 = 5, so index 4, while level 30 gives 6 mod 6 = 0 and stays at 0. A density or count of
  // zero must be caught before the division or modulo.
  for (const Case& c : cases)
    EXPECT_EQ(OpponentField::BossTemplateIndex(c.level, c.density, c.count), c.index)
        << "level " << c.level << " density " << c.density << " templates " << c.count;
}

TEST_F(FieldTest, ABossLevelWithoutBossTemplatesRacesAnOrdinaryCarUnderABossName) {
  // The prefix follows from the level, not from the template: level 5 at spacing 5 is still a boss
  // level, and the lane falls back to an ordinary template.
  field.bossPrefabs.clear();
  field.SpawnField(1, {.level = 5, .bossLevelDensity = 5}, {}, upperPanel);
  ASSERT_EQ(Placed().size(), 1u);
  EXPECT_EQ(LookOf(*Placed()[0]).rfind("Ordinary", 0), 0u);
  EXPECT_EQ(Placed()[0]->myName.rfind("BOSS ", 0), 0u);
}

TEST_F(FieldTest, PoolsThatRunDryComeRoundAgainFromTheFullPool) {
  // Two names and one template for three cars, so both pools have to refill in the middle of the
  // spawn.
  field.namesList = {"Ayla", "Bora"};
  field.enemyPrefabs = {OpponentTemplate("Ordinary0")};
  field.SpawnField(3, {.level = 2}, {}, upperPanel);
  const std::vector<Enemy*> cars = Placed();
  ASSERT_EQ(cars.size(), 3u);
  // The name pool refills only once it is empty, so the first two cars must differ. The third
  // draws from the refilled pool and may repeat either name, so it is not compared.
  EXPECT_NE(cars[0]->myName, cars[1]->myName);
  for (Enemy* e : cars) {
    EXPECT_TRUE(e->myName == "Ayla" || e->myName == "Bora") << e->myName;
    EXPECT_EQ(LookOf(*e), "Ordinary0");
  }
}

TEST_F(FieldTest, WithoutNamesTheCarsRaceUnnamed) {
  // With no names at all there is nothing to refill from, and the draw must give an empty name
  // instead of indexing an empty list.
  field.namesList.clear();
  field.SpawnField(2, {.level = 2}, {}, upperPanel);
  ASSERT_EQ(Placed().size(), 2u);
  for (Enemy* e : Placed()) EXPECT_EQ(e->myName, "");
}

TEST_F(FieldTest, LanesWithoutAStartPointOrTemplatesStayEmpty) {
  // Only lane 0 keeps a start point. The bar list still gets one slot per requested lane, with
  // null in the skipped ones, so that an index into it remains a lane number.
  field.enemiesPos.resize(1);
  field.SpawnField(3, {.level = 2}, {}, upperPanel);
  EXPECT_EQ(Placed().size(), 1u);
  EXPECT_EQ(field.enemiesSlider.size(), 3u);
  EXPECT_FALSE(field.enemiesSlider[1]);

  // The opposite gap: this field has a start point but no templates, so the lane cannot be filled
  // either.
  OpponentField bare;
  bare.enemiesPos = field.enemiesPos;
  bare.SpawnField(1, {.level = 2}, {}, upperPanel);
  EXPECT_TRUE(bare.enemiesInLevel.empty());
}

TEST_F(FieldTest, BarsGetOpaqueRandomMarkersThatRepeatWithTheSeed) {
  // Both the seed and the field are reset on every call. Without a fresh copy, the second run
  // would draw from smaller pools and its random sequence could drift from the first.
  auto markers = [&] {
    Random::InitState(99);
    OpponentField f = field;
    f.SpawnField(3, {.level = 2}, {}, upperPanel);
    std::vector<Color> colors;
    for (const Ref<GameObject>& bar : f.enemiesSlider) colors.push_back(MarkerColor(*bar));
    return colors;
  };
  const std::vector<Color> first = markers();
  EXPECT_EQ(markers(), first);
  for (const Color& c : first) EXPECT_EQ(c.a, 1.0f);
  // Neighbouring markers must differ for this seed; the colours are random draws, not a fixed list
  // by lane.
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(first[1], first[2]);
}

TEST_F(FieldTest, WithoutATopBarTheCarsRaceWithoutBars) {
  field.SpawnField(2, {.level = 2}, {}, nullptr);
  EXPECT_EQ(Placed().size(), 2u);
  // The slots exist even without a parent for the bars, so code that indexes by lane finds a null
  // reference and not a missing entry.
  ASSERT_EQ(field.enemiesSlider.size(), 2u);
  EXPECT_FALSE(field.enemiesSlider[0]);
}

TEST_F(FieldTest, EnginesScaleWithStrengthPlusTheLevelsCappedBonus) {
  const SlotTuning slots[] = {{.engineTorque = 3.0f, .numberOfGear = 5, .speedOfGear = 1.5f, .delayTime = 0.2f},
                              {.engineTorque = 2.5f, .numberOfGear = 6, .speedOfGear = 1.4f, .delayTime = 0.0f}};
  // Gear speed gains 0.0125 a level up to 1.6, reached at level 128; torque gains 0.02 a level up
  // to 2.2, reached at level 110. Levels 110 and 128 therefore test each cap on its own.
  struct Case {
    int level;
    float gearBonus;
    float torqueBonus;
  } cases[] = {
      {2, 0.025f, 0.04f}, {100, 1.25f, 2.0f}, {110, 1.375f, 2.2f}, {128, 1.6f, 2.2f}, {200, 1.6f, 2.2f},
  };
  for (const Case& c : cases) {
    const LevelBonus bonus = OpponentField::LevelBonusOf(c.level);
    EXPECT_NEAR(bonus.speedOfGear, c.gearBonus, 1e-5f) << "level " << c.level;
    EXPECT_NEAR(bonus.engineTorque, c.torqueBonus, 1e-5f) << "level " << c.level;

    OpponentField f = field;
    // A spacing of 0 turns boss levels off, so round levels such as 100 and 200 race ordinary cars
    // as well.
    f.SpawnField(2, {.level = c.level, .bossLevelDensity = 0, .strength = 1.2f}, slots, upperPanel);
    ASSERT_EQ(f.enemiesInLevel.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      const Enemy& e = *f.enemiesInLevel[i];
      // Strength scales the slot's value only, and the bonus is added unscaled. At level 100, lane
      // 0 gets 1.5 * 1.2 + 1.25 = 3.05 gear speed and 3.0 * 1.2 + 2.0 = 5.6 torque.
      EXPECT_NEAR(e._vehicleTorque.speedOfGear, slots[i].speedOfGear * 1.2f + c.gearBonus, 1e-5f);
      EXPECT_NEAR(e._vehicleTorque.engineTorque, slots[i].engineTorque * 1.2f + c.torqueBonus, 1e-5f);
      EXPECT_EQ(e._vehicleTorque.numberOfGears, slots[i].numberOfGear);
      EXPECT_FLOAT_EQ(e.timeAutoGearDelayTime, slots[i].delayTime);
    }
    for (const Ref<GameObject>& car : f.enemyInScene)
      if (car) Object::Destroy(car.get());
    Frames(1);
  }
}

TEST_F(FieldTest, ALaneTheTrackDoesNotTuneKeepsItsTemplatesEngine) {
  // One slot for two lanes, so lane 1 lies past the end of the tuning.
  const SlotTuning slots[] = {{.engineTorque = 4.0f, .numberOfGear = 4, .speedOfGear = 1.0f, .delayTime = 0.5f}};
  field.SpawnField(2, {.level = 2, .strength = 1.0f}, slots, upperPanel);
  const Enemy& untuned = *field.enemiesInLevel[1];
  // Comparing with a default object shows that the untuned lane gets no level bonus either; level
  // 2 would have added 0.04 torque.
  const TorqueAdjustmentClassFree defaults;
  EXPECT_FLOAT_EQ(untuned._vehicleTorque.engineTorque, defaults.engineTorque);
  EXPECT_EQ(untuned._vehicleTorque.numberOfGears, defaults.numberOfGears);
}

}  // namespace
}  // namespace rl::game::testing
