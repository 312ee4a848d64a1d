// Start order: a FIFO queue at the start of the frame, execution order for a fresh scene, and
// the race scene's start-up reproduced with stand-in components.
#include "lifecycle_probe.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>

namespace rl::testing {
namespace {

using ::testing::ElementsAre;

class StartOrder : public EngineTest {
 protected:
  Journal journal;
};

// Probes that differ from the plain one just in executionOrder. Lower values start first, and the
// plain Probe's place falls between -100 and 50, as the scene test below shows.
class EarlyProbe : public Probe {
 public:
  static constexpr int executionOrder = -100;
  using Probe::Probe;
};
class LateProbe : public Probe {
 public:
  static constexpr int executionOrder = 50;
  using Probe::Probe;
};

// Creation order is a, late, b, early, c. Sorting for Start moves early (-100) to the front and
// late (50) to the back, while a, b and c tie and keep their creation order. Awake and Update are
// not affected by the sort.
TEST_F(StartOrder, ASceneStartsByExecutionOrderThenByCreationOrder) {
  world().SetBuildList({SceneDef{"race", [this] {
                          GameObject::Create("a")->AddComponent<Probe>(journal, "a");
                          GameObject::Create("late")->AddComponent<LateProbe>(journal, "late");
                          GameObject::Create("b")->AddComponent<Probe>(journal, "b");
                          GameObject::Create("early")->AddComponent<EarlyProbe>(journal, "early");
                          GameObject::Create("c")->AddComponent<Probe>(journal, "c");
                        }}});
  world().LoadSceneNow(0);
  EXPECT_THAT(Who(journal, "Awake"), ElementsAre("a", "late", "b", "early", "c")) << "awake in creation order";
  Frames(1);
  EXPECT_THAT(Who(journal, "Start"), ElementsAre("early", "a", "b", "c", "late"));
  EXPECT_THAT(Who(journal, "Update"), ElementsAre("a", "late", "b", "early", "c")) << "updates in creation order";
}

// These objects are made directly, not by a scene's builder, so they simply queue in creation
// order. The -100 on early does not move it ahead of a.
TEST_F(StartOrder, ExecutionOrderDoesNotReorderObjectsCreatedLater) {
  GameObject::Create("a")->AddComponent<Probe>(journal, "a");
  GameObject::Create("early")->AddComponent<EarlyProbe>(journal, "early");
  Frames(1);
  EXPECT_THAT(Who(journal, "Start"), ElementsAre("a", "early"));
}

TEST_F(StartOrder, ComponentsCreatedDuringTheStartPassStartInTheSamePassAfterTheOthers) {
  struct Spawner : Probe {
    using Probe::Probe;
    Journal* out = nullptr;
    void Start() override {
      // The base Start writes the spawner's own journal entry, so it has to run for "spawner" to
      // appear in the Start list at all.
      Probe::Start();
      // The new component joins the back of the queue while the queue is being worked through.
      // Since other is already waiting, the order becomes spawner, other, spawned, and spawned
      // still starts early enough to take part in the same frame's Update.
      GameObject::Create("spawned")->AddComponent<Probe>(*out, "spawned");
    }
  };
  // The out pointer can be filled in after AddComponent because it is first read in Start, which
  // waits for the next frame.
  GameObject::Create("spawner")->AddComponent<Spawner>(journal, "spawner")->out = &journal;
  GameObject::Create("other")->AddComponent<Probe>(journal, "other");
  Frames(1);
  EXPECT_THAT(Who(journal, "Start"), ElementsAre("spawner", "other", "spawned"));
  EXPECT_THAT(Who(journal, "Update"), ElementsAre("spawner", "other", "spawned"));
}

TEST_F(StartOrder, ComponentsCreatedDuringUpdateStartAtTheBeginningOfTheNextFrame) {
  struct Spawner : Component {
    Journal* out = nullptr;
    bool done = false;
    void Update() override {
      // Without this flag the second frame would spawn another object under the same name, and its
      // Awake and OnEnable would be mixed into the list the test checks.
      if (done) return;
      done = true;
      GameObject::Create("spawned")->AddComponent<Probe>(*out, "spawned");
    }
  };
  GameObject::Create("spawner")->AddComponent<Spawner>()->out = &journal;
  Frames(1);
  // The start pass of this frame was over when the object appeared, so it has awoken but neither
  // started nor updated. In the next frame it starts first and then updates.
  EXPECT_THAT(Of(journal, "spawned"), ElementsAre("Awake", "OnEnable"));
  Frames(1);
  EXPECT_THAT(Of(journal, "spawned"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

TEST_F(StartOrder, AComponentDeactivatedBeforeItsStartStartsWhenItComesBack) {
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Probe>(journal, "go");
  // Deactivating before the first frame holds the pending Start back without cancelling it. The
  // journal is not cleared in between, so the single "go" expected at the end also shows that
  // Start ran just once.
  go->SetActive(false);
  Frames(1);
  EXPECT_THAT(Who(journal, "Start"), ::testing::IsEmpty());
  go->SetActive(true);
  Frames(1);
  EXPECT_THAT(Who(journal, "Start"), ElementsAre("go"));
}

// --- The race scene's start-up, with stand-ins ---
//
// On creation every object registers its singleton; when the scene starts the race controller
// runs first and places the car and the track; then the other scene objects (the screen, the
// camera) start; then the objects the race controller placed.

struct StartUp {
  Journal order;
};

// The screen and the car read each other's static instance. The screen's Start therefore has to be
// defined below the car class, where setUp is known.
class StandInCar;

class StandInScreen : public Component {
 public:
  static inline StandInScreen* instance = nullptr;
  StartUp* log = nullptr;
  float remoteTopSpeed = 0.0f;  // read from the remote values in Start
  // Starts as true, the opposite of what the test expects, so a screen that never ran its Start
  // would fail the test.
  bool carWasSetUpWhenRead = true;
  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override { instance = nullptr; }
};

class StandInCar : public Component {
 public:
  static inline StandInCar* instance = nullptr;
  StartUp* log = nullptr;
  bool setUp = false;
  float topSpeed = 0.0f;
  void Awake() override {
    instance = this;
    // Awake already uses log, so the pointer must be set before the car awakes. The car template
    // does this: it assigns log before returning, and Instantiate awakes the tree after that.
    log->order.push_back("car.Awake");
  }
  void Start() override {
    log->order.push_back("car.Start");
    // There is no null check, so a screen must exist by now. Its Start must also have run: a car
    // that started earlier would copy the initial 0 instead of 240.
    topSpeed = StandInScreen::instance->remoteTopSpeed;  // the screen has read it by now
    setUp = true;
  }
  void OnDestroy() override { instance = nullptr; }
};

void StandInScreen::Start() {
  log->order.push_back("screen.Start");
  remoteTopSpeed = 240.0f;
  // False can mean either that there is no car or that the car has not started. The race
  // controller's carRegisteredAtOnce rules out the first case in the test below.
  carWasSetUpWhenRead = StandInCar::instance && StandInCar::instance->setUp;
}

class StandInCamera : public Component {
 public:
  StartUp* log = nullptr;
  Ref<StandInCar> target;
  void Start() override {
    log->order.push_back("camera.Start");
    // This relies on the race controller having started first. If the camera ran ahead of it, no
    // car would exist yet and target would stay empty.
    target = StandInCar::instance;
  }
};

class StandInTrack : public Component {
 public:
  StartUp* log = nullptr;
  void Start() override { log->order.push_back("track.Start"); }
};

class StandInRaceController : public Component {
 public:
  static constexpr int executionOrder = -100;
  StartUp* log = nullptr;
  Template carTemplate, trackTemplate;
  bool carRegisteredAtOnce = false;
  void Start() override {
    log->order.push_back("race.Start");
    // The car's Awake runs inside this call, which is why the next line can already see its
    // instance. Its Start is only queued, behind the scene objects that are waiting for theirs.
    Instantiate(carTemplate, Vector3(0, 0, 0), kIdentity);
    carRegisteredAtOnce = StandInCar::instance != nullptr;
    Instantiate(trackTemplate, Vector3(0, 0, 0), kIdentity);
  }
};

// The queue begins as race, screen, camera, because -100 lifts the controller above the screen
// created before it. The controller's Start then appends car and track, and car.Awake is logged in
// the middle of that Start. This gives the six entries expected below.
TEST_F(StartOrder, TheRaceSceneStartsUpInTheGamesOrder) {
  StartUp log;
  StandInRaceController* race = nullptr;
  StandInScreen* screen = nullptr;
  StandInCamera* camera = nullptr;
  world().SetBuildList({SceneDef{"race", [&] {
    // Created before the race controller on purpose: execution order, not creation order, wins.
    screen = GameObject::Create("screen")->AddComponent<StandInScreen>();
    screen->log = &log;
    race = GameObject::Create("race")->AddComponent<StandInRaceController>();
    race->log = &log;
    // The template runs later, from the controller's Start, when the scene builder has already
    // returned. It therefore refers to the test's log and to nothing local to the builder.
    race->carTemplate = [&log] {
      GameObject* go = GameObject::Create("car");
      go->AddComponent<StandInCar>()->log = &log;
      return go;
    };
    race->trackTemplate = [&log] {
      GameObject* go = GameObject::Create("track");
      go->AddComponent<StandInTrack>()->log = &log;
      return go;
    };
    camera = GameObject::Create("camera")->AddComponent<StandInCamera>();
    camera->log = &log;
  }}});
  world().LoadSceneNow(0);
  Frames(1);

  EXPECT_THAT(log.order,
              ElementsAre("race.Start", "car.Awake", "screen.Start", "camera.Start", "car.Start", "track.Start"));
  EXPECT_TRUE(race->carRegisteredAtOnce) << "the car registers itself while it is placed";
  EXPECT_FALSE(screen->carWasSetUpWhenRead) << "the screen sees the car before the car's own set-up";
  EXPECT_FLOAT_EQ(StandInCar::instance->topSpeed, 240.0f) << "the car reads what the screen set";
  EXPECT_EQ(camera->target.get(), StandInCar::instance);
}

}  // namespace
}  // namespace rl::testing
