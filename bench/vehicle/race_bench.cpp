// A race as the cars run it: the player and three opponents driving on a road, per physics step
// (the cars' step work and the physics) and per frame (everything a 60 Hz frame does).
#include "game/vehicle/car_links.h"
#include "game/vehicle/car_rig.h"
#include "game/vehicle/enemy.h"
#include "game/vehicle/player.h"
#include "platform/app/engine.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/world.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace rl;
using namespace rl::game;

// Puts a player and three opponents on a long road and times them two ways: fixed update plus
// physics step called directly, or whole engine frames. This class stands in as the race the cars
// look up, registering itself as the main one for as long as it lives. Race owns the world and the
// cars, and both loops send the cars back to the start with the timer paused.
class RunningRace : public CarRace {
 public:
  RunningRace() { main = this; }
  ~RunningRace() override { main = nullptr; }
  GameState gameState() const override { return GameState::Normal; }
  Transform* finishLine() const override { return nullptr; }
  int bossLevelDensityLocal() const override { return 5; }
  void FailPanelRankSort(Enemy&) override {}
};

struct Race {
  // The order of the members matters: physics needs the engine built before it, and destruction
  // runs in reverse, so the race unregisters before physics, engine and store go.
  ScopedPreferenceStore store;
  Engine engine;
  PhysicsWorld physics{engine};
  RunningRace race;
  Player* player = nullptr;
  std::vector<Enemy*> opponents;

  Race() {
    GameObject* road = GameObject::Create("Road");
    // Centred at z = 2900 and 6000 long, the road runs from -100 to 5900, with its top at y = 0.
    road->transform().SetPosition(Vector3(0.0f, -0.5f, 2900.0f));
    road->AddComponent<BoxCollider>(Vector3(40.0f, 1.0f, 6000.0f));
    player = Place<Player>(0, CarRigDef{});
    for (int lane = 1; lane <= 3; ++lane) opponents.push_back(Place<Enemy>(lane, OpponentRigDef()));
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);  // started, settled and rolling
    player->currentGear = 2;
  }

  template <class Car>
  Car* Place(int lane, const CarRigDef& def) {
    // The builder captures the definition by value, so it does not depend on the caller's
    // temporary. The car component sits on the rig's body and is fetched from the copy's first
    // child, so the body must stay the root's first child.
    GameObject* root = engine.world().Instantiate(
        [def] {
          GameObject* r = GameObject::Create("Car");
          CarRig rig = BuildCarRig(*r, def);
          FillCarRecords(*rig.body->AddComponent<Car>(), rig);
          return r;
        },
        StartOf(lane), Quaternion(1, 0, 0, 0));
    return root->transform().GetChild(0)->gameObject().GetComponent<Car>();
  }
  static Vector3 StartOf(int lane) { return Vector3(4.0f * static_cast<float>(lane), 0.05f, 0.0f); }

  /// Back to the start line before the cars run out of road.
  void Restart() {
    // Same lanes as in the constructor: the player in 0, the opponents in 1 to 3. Gears are left
    // as they are.
    Transform* bodies[4] = {&player->transform(), &opponents[0]->transform(), &opponents[1]->transform(),
                            &opponents[2]->transform()};
    for (int lane = 0; lane < 4; ++lane) {
      bodies[lane]->SetPosition(StartOf(lane));
      bodies[lane]->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
    }
  }
};

void BM_RacePhysicsStep(benchmark::State& state) {
  Race r;
  int steps = 0;
  for (auto _ : state) {
    r.engine.world().RunFixedUpdate();
    r.physics.FixedStep(0.02f);
    // 1500 steps of 0.02 s are 30 s of driving between restarts, the same as 1800 frames at 60 Hz
    // in the frame benchmark.
    if (++steps % 1500 == 0) {
      state.PauseTiming();
      r.Restart();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RacePhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RaceFrame(benchmark::State& state) {
  Race r;
  int frames = 0;
  for (auto _ : state) {
    r.engine.Frame(1.0 / 60.0);
    if (++frames % 1800 == 0) {
      state.PauseTiming();
      r.Restart();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
