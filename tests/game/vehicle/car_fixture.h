// A flat road with a physics world, a stand-in race controller and race screen, and car builders.
#pragma once

#include "game/vehicle/car_links.h"
#include "game/vehicle/car_rig.h"
#include "game/vehicle/enemy.h"
#include "game/vehicle/player.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/world.h"
#include "sdk/remote_config.h"
#include "support/game_scene_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace rl::game::testing {

/// The race controller as the cars see it, with every value set by the test.
class StandInRace : public CarRace {
 public:
  GameState state = GameState::BeforeStart;
  Ref<Transform> finish;
  int bossDensity = 5;
  std::vector<std::string> finishOrder;

  StandInRace() { main = this; }
  ~StandInRace() override {
    if (main == this) main = nullptr;
  }
  GameState gameState() const override { return state; }
  Transform* finishLine() const override { return finish.get(); }
  int bossLevelDensityLocal() const override { return bossDensity; }
  void FailPanelRankSort(Enemy& enemy) override { finishOrder.push_back(enemy.myName); }
};

/// The race screen: what the car last showed.
class StandInHud : public CarHud {
 public:
  float coefficient = 1.0f;
  bool oil = false;
  Ref<Transform> needle;
  std::string kmh;
  float progress = -1.0f;

  StandInHud() { instance = this; }
  ~StandInHud() override {
    if (instance == this) instance = nullptr;
  }
  float coefficientOfSpeed() const override { return coefficient; }
  bool oilSystemActive() const override { return oil; }
  Transform* playerRpmBar() const override { return needle.get(); }
  void SetKmhText(std::string text) override { kmh = std::move(text); }
  void SetPlayerProBar(float value) override { progress = value; }
};

class CarTest : public rl::testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Install<PhysicsWorld>();
    // A flat road, its top at y = 0, from 100 m behind the start to 5.9 km ahead.
    GameObject* road = GameObject::Create("Road");
    road->transform().SetPosition(Vector3(0.0f, -0.5f, 2900.0f));
    road->AddComponent<BoxCollider>(Vector3(40.0f, 1.0f, 6000.0f));
  }
  void TearDown() override { GameSceneTest::TearDown(); }

  /// A player's car standing on the road at z = `z`, with `engineSound` as its engine clip.
  Player& SpawnPlayer(const CarRigDef& def = {}, float z = 0.0f, std::shared_ptr<AudioClip> engineSound = nullptr) {
    GameObject* car = world().Instantiate(
        [def, engineSound] {
          GameObject* root = GameObject::Create("PlayerCar");
          root->tag = "Player";
          CarRig rig = BuildCarRig(*root, def);
          Player* player = rig.body->AddComponent<Player>();
          FillCarRecords(*player, rig);
          player->_sounds.engineSound = engineSound;
          return root;
        },
        Vector3(0.0f, 0.05f, z), Quaternion(1, 0, 0, 0));
    return *car->transform().GetChild(0)->gameObject().GetComponent<Player>();
  }

  /// An opponent on the road at x = `x`, z = `z`, with the spawner's tuning.
  Enemy& SpawnEnemy(float x, const CarRigDef& def = {}, float z = 0.0f) {
    GameObject* car = world().Instantiate(
        [def] {
          GameObject* root = GameObject::Create("Opponent");
          CarRig rig = BuildCarRig(*root, def);
          FillCarRecords(*rig.body->AddComponent<Enemy>(), rig);
          return root;
        },
        Vector3(x, 0.05f, z), Quaternion(1, 0, 0, 0));
    return *car->transform().GetChild(0)->gameObject().GetComponent<Enemy>();
  }

  /// Runs frames of 1/60 s until `done` or `seconds` of game time have passed; the time taken.
  template <class Done>
  double RunUntil(Done done, double seconds) {
    double t = 0.0;
    while (t < seconds && !done()) {
      Frames(1);
      t += 1.0 / 60.0;
    }
    return t;
  }

  ScopedPreferenceStore store_;
};

}  // namespace rl::game::testing
