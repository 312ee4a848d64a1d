// Scenes: the build list, loads at the end of the frame, objects kept across loads, and a kept
// singleton whose second copy removes itself.
#include "lifecycle_probe.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>

namespace rl::testing {
namespace {

using ::testing::ElementsAre;

// Tests here start with three scenes: Start at index 0, Race at 1 and Event at 2. Building one
// creates a single object, named after the scene plus "Root", whose Probe writes entries such as
// "Race.Awake" into the journal, so the journal shows which scene's object did what and when.
class Scenes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::vector<SceneDef> list;
    for (const char* name : {"Start", "Race", "Event"}) {
      // The name is captured by value because the loop variable is gone by the time a builder
      // runs, while the literal it points to lives for the whole program. The journal is reached
      // through this, so the builders write into the fixture's own member.
      list.push_back(SceneDef{name, [this, name] {
                                GameObject::Create(std::string(name) + "Root")->AddComponent<Probe>(journal, name);
                              }});
    }
    world().SetBuildList(std::move(list));
  }
  Journal journal;
};

TEST_F(Scenes, TheBuildListNamesTheScenesAndLoadingOneBuildsIt) {
  world().LoadSceneNow(1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Race");
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
  EXPECT_NE(GameObject::Find("RaceRoot"), nullptr);
  EXPECT_THAT(journal, ElementsAre("Race.Awake", "Race.OnEnable"));
}

TEST_F(Scenes, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
  world().LoadSceneNow(1);
  Frames(1);
  // Drops Race's Awake, OnEnable, Start and first frame, so the expectations below cover just the
  // two frames that follow.
  journal.clear();

  struct Loader : Component {
    int index = -1;
    void Update() override {
      // The exchange puts index back to -1 before the load is requested, so one assignment from
      // the test gives one request. Calling from Update places the request in the middle of a
      // frame, which lets the test see that Race still gets its LateUpdate before it is torn down.
      if (index >= 0) SceneManager::LoadScene(std::exchange(index, -1));
    }
  };
  GameObject* loaderObject = GameObject::Create("loader");
  auto* loader = loaderObject->AddComponent<Loader>();
  // In this frame index is still -1 and the loader asks for nothing. It accounts for the first
  // Update and LateUpdate pair expected of Race; the second pair comes from the frame in which the
  // load is requested.
  Frames(1);
  loader->index = 2;
  Frames(1);

  // The old scene finishes its frame, then goes; the new one awakes and starts next frame.
  EXPECT_THAT(Of(journal, "Race"), ElementsAre("Update", "LateUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"));
  EXPECT_THAT(Of(journal, "Event"), ElementsAre("Awake", "OnEnable"));
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
  EXPECT_EQ(GameObject::Find("loader"), nullptr) << "plain objects go with their scene";

  journal.clear();
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("Event.Start", "Event.Update", "Event.LateUpdate"));
}

TEST_F(Scenes, ASceneReloadsItselfWithFreshObjects) {
  world().LoadSceneNow(1);
  GameObject* first = GameObject::Find("RaceRoot");
  // The Ref turns false once its object is destroyed, which a raw pointer cannot show. Comparing
  // addresses would prove nothing either, since the reloaded RaceRoot could be given the same
  // memory.
  Ref<GameObject> firstRef = first;
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
  Frames(1);
  EXPECT_FALSE(firstRef);
  EXPECT_NE(GameObject::Find("RaceRoot"), nullptr);
  EXPECT_EQ(Object::FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(Scenes, ObjectsKeptAcrossLoadsSurviveWithTheirChildren) {
  world().LoadSceneNow(0);
  GameObject* audio = GameObject::Create("audio");
  GameObject* music = GameObject::Create("music", &audio->transform());
  music->AddComponent<Probe>(journal, "music");
  // The call names a component on the child, yet audio, the parent, must survive as well. The
  // pointer comparisons below then check that the very same objects are still there after two
  // loads, not rebuilt ones.
  Object::DontDestroyOnLoad(music->GetComponent<Probe>());  // a component or a child keeps its whole root
  Frames(1);

  SceneManager::LoadScene(1);
  Frames(1);
  SceneManager::LoadScene(2);
  Frames(1);
  EXPECT_EQ(GameObject::Find("audio"), audio);
  EXPECT_EQ(audio->transform().GetChild(0), &music->transform());
  EXPECT_THAT(Of(journal, "music"), ::testing::Not(::testing::Contains("OnDestroy")));
  EXPECT_THAT(Of(journal, "music"), ::testing::Contains("Update"));
  EXPECT_EQ(GameObject::Find("StartRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("RaceRoot"), nullptr);
}

TEST_F(Scenes, AnUnknownBuildIndexIsReportedAndIgnored) {
  world().LoadSceneNow(1);
  SetLogEcho(false);
  std::vector<std::string> errors;
  // The listener holds a reference to the local errors vector, so it has to be removed before the
  // test returns. Echo is off in between because the errors are provoked on purpose.
  int listener = AddLogListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  // With three scenes the valid indices are 0 to 2, so 3 is the first one past the end and -1 lies
  // below the start. Together with the immediate load of 7 that makes the three errors expected,
  // and Race stays active throughout.
  SceneManager::LoadScene(3);
  SceneManager::LoadScene(-1);
  Frames(1);
  world().LoadSceneNow(7);
  RemoveLogListener(listener);
  SetLogEcho(true);
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_NE(GameObject::Find("RaceRoot"), nullptr);
}

TEST_F(Scenes, ListenersHearEachLoadAfterItsObjectsAwoke) {
  std::vector<std::string> heard;
  // Looking up the scene's root object inside the listener shows whether the builder had already
  // run when the listener was called. The test covers both the immediate load and the one deferred
  // to the end of the frame.
  world().AddSceneLoadedListener([&](const Scene& s) {
    heard.push_back(s.name + (GameObject::Find(s.name + "Root") ? " built" : " empty"));
  });
  world().LoadSceneNow(0);
  SceneManager::LoadScene(1);
  Frames(1);
  EXPECT_THAT(heard, ElementsAre("Start built", "Race built"));
}

// A kept singleton, as the game's profile and music holders are: the first copy keeps itself,
// a copy arriving with a later scene removes itself before it does anything.
class KeptSingleton : public Component {
 public:
  static inline KeptSingleton* instance = nullptr;
  static inline int starts = 0;
  static inline int updates = 0;
  void Awake() override {
    // A later copy leaves instance pointing at the first one and returns before it can mark itself
    // as kept. Without the early return it would take over the pointer and survive the next load
    // too.
    if (instance && instance != this) {
      Object::Destroy(&gameObject());
      return;
    }
    instance = this;
    Object::DontDestroyOnLoad(&gameObject());
  }
  void Start() override { ++starts; }
  void Update() override { ++updates; }
  void OnDestroy() override {
    // The check matters because a rejected copy also gets destroyed. Clearing the pointer
    // unconditionally would lose the original, and the next copy to arrive would then install
    // itself.
    if (instance == this) instance = nullptr;
  }
};

TEST_F(Scenes, ASecondCopyOfAKeptSingletonRemovesItself) {
  // These statics belong to the class and outlive any single world, so they are reset before the
  // first load.
  KeptSingleton::instance = nullptr;
  KeptSingleton::starts = KeptSingleton::updates = 0;
  world().SetBuildList({SceneDef{"Race", [] { GameObject::Create("manager")->AddComponent<KeptSingleton>(); }}});
  world().LoadSceneNow(0);
  KeptSingleton* original = KeptSingleton::instance;
  Frames(1);

  for (int reload = 0; reload < 3; ++reload) {
    SceneManager::LoadScene(0);
    Frames(1);
  }
  // The copy made by the third reload awakes at the end of that frame, so one more frame is needed
  // in which it would start if it were still alive. The original has then updated 1 + 3 + 1 = 5
  // times.
  Frames(1);
  EXPECT_EQ(KeptSingleton::instance, original);
  EXPECT_EQ(Object::FindObjectsOfType<KeptSingleton>().size(), 1u);
  EXPECT_EQ(KeptSingleton::starts, 1) << "no copy ever started";
  EXPECT_EQ(KeptSingleton::updates, 5) << "only the original updates";
}

}  // namespace
}  // namespace rl::testing
