// Templates and Resources: Instantiate builds a detached tree, places and attaches it, then
// awakes it; Resources finds assets by the paths the game names.
#include "lifecycle_probe.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>

namespace rl::testing {
namespace {

using ::testing::ElementsAre;

/// Records what it sees of its place in the world when it awakes.
class Placed : public Component {
 public:
  // The value a template fills in before Awake. The copy taken in Awake begins at -1, which
  // differs from both the default 0 and the 3.5 used by the car template, so a missed Awake and an
  // Awake that came too early give different results.
  float fieldFromEditor = 0.0f;
  // Seen in Awake:
  float fieldSeen = -1.0f;
  Transform* parentSeen = nullptr;
  Vector3 positionSeen{};
  bool childVisible = false;
  // The surroundings are copied at this moment because the tests can look only after Instantiate
  // has returned, when parent, position and children would be in place even if Awake had run too
  // soon.
  void Awake() override {
    fieldSeen = fieldFromEditor;
    parentSeen = transform().parent();
    positionSeen = transform().position();
    childVisible = transform().Find("wheel") != nullptr;
  }
};

// Returns a function that builds a new car with one wheel on each call. It keeps a reference to
// the journal, so the journal must live as long as the template can still be instantiated.
Template CarTemplate(Journal& journal) {
  return [&journal] {
    GameObject* car = GameObject::Create("car");
    car->AddComponent<Probe>(journal, "car");
    Placed* placed = car->AddComponent<Placed>();
    placed->fieldFromEditor = 3.5f;  // as the editor would have filled it
    GameObject* wheel = GameObject::Create("wheel", &car->transform());
    // An offset of one unit along the car's own x axis makes the car's rotation visible in the
    // wheel's world position.
    wheel->transform().localPosition = {1, 0, 0};
    wheel->AddComponent<Probe>(journal, "wheel");
    return car;
  };
}

class Templates : public EngineTest {
 protected:
  void TearDown() override {
    // Registered assets are reached through static calls and would otherwise carry over into the
    // next test. A registered car template also refers to this fixture's journal, so it is dropped
    // while the journal still exists.
    Resources::Clear();
    EngineTest::TearDown();
  }
  Journal journal;
};

TEST_F(Templates, InstantiateAwakesTheTreeOnlyAfterItIsPlacedAndAttached) {
  GameObject* track = GameObject::Create("track");
  track->transform().localPosition = {0, 0, 100};
  // The track stands at z = 100 and the car is asked for at z = 50. Read as a world position this
  // gives the car a local z of -50; read as a local one it would put the car at 150.
  GameObject* car =
      world().Instantiate(CarTemplate(journal), Vector3(2, 0, 50), Euler(0, 90, 0), &track->transform());

  Placed* placed = car->GetComponent<Placed>();
  EXPECT_FLOAT_EQ(placed->fieldSeen, 3.5f) << "fields are filled before Awake";
  EXPECT_EQ(placed->parentSeen, &track->transform());
  EXPECT_NEAR(placed->positionSeen.z, 50.0f, 1e-4f) << "the position given is a world position";
  EXPECT_TRUE(placed->childVisible) << "the whole tree exists in Awake";
  // The tree is walked parent first, and each object gets Awake and OnEnable together before the
  // next one is visited.
  EXPECT_THAT(journal, ElementsAre("car.Awake", "car.OnEnable", "wheel.Awake", "wheel.OnEnable"));
  // Turning 90 degrees about y swings the car's local x axis to world -z, so the wheel's offset of
  // 1 puts it at 50 - 1 = 49.
  EXPECT_NEAR(car->transform().Find("wheel")->position().z, 49.0f, 1e-4f);

  journal.clear();
  Frames(1);
  EXPECT_THAT(Who(journal, "Start"), ElementsAre("car", "wheel"));
}

TEST_F(Templates, InstantiateUnderAParentWithoutAPoseKeepsTheTemplatesLocalPose) {
  GameObject* slot = GameObject::Create("slot");
  slot->transform().localPosition = {0, 5, 0};
  // With no pose given, the template's own local position is kept and combined with the slot's:
  // (0, 5, 0) plus (1, 0, 0) gives (1, 5, 0) in the world.
  GameObject* car = world().Instantiate(
      [] {
        GameObject* go = GameObject::Create("car");
        go->transform().localPosition = {1, 0, 0};
        return go;
      },
      &slot->transform());
  EXPECT_EQ(car->transform().parent(), &slot->transform());
  EXPECT_NEAR(car->transform().position().y, 5.0f, 1e-5f);
  EXPECT_NEAR(car->transform().position().x, 1.0f, 1e-5f);
}

TEST_F(Templates, ObjectsOfTheTreeAreNotFoundWhileItIsBuilt) {
  // Starts as true so that the test also fails if the template is never run.
  bool foundDuringBuild = true;
  world().Instantiate([&] {
    GameObject* go = GameObject::Create("car");
    go->tag = "Player";
    go->AddComponent<Placed>();
    foundDuringBuild = GameObject::FindWithTag("Player") || Object::FindObjectOfType<Placed>();
    return go;
  });
  EXPECT_FALSE(foundDuringBuild);
  EXPECT_NE(GameObject::FindWithTag("Player"), nullptr);
}

TEST_F(Templates, ATreeInstantiatedUnderAnInactiveParentAwakesWhenTheParentActivates) {
  GameObject* panel = GameObject::Create("panel");
  panel->SetActive(false);
  // The tree is built and attached at once, but an inactive ancestor holds back Awake for all of
  // it. Activating the panel later awakes car and wheel in the usual parent-first order.
  GameObject* car = world().Instantiate(CarTemplate(journal), &panel->transform());
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(car->activeInHierarchy());
  panel->SetActive(true);
  EXPECT_THAT(Who(journal, "Awake"), ElementsAre("car", "wheel"));
}

TEST_F(Templates, ATemplateMayInstantiateAnotherAndTheWholeTreeAwakesTogether) {
  Template wheel = [this] {
    GameObject* go = GameObject::Create("wheel");
    go->AddComponent<Probe>(journal, "wheel");
    return go;
  };
  GameObject* car = world().Instantiate([&] {
    GameObject* go = GameObject::Create("car");
    go->AddComponent<Probe>(journal, "car");
    // This call runs while the outer tree is still being built. The wheel is attached straight
    // away, but its Awake waits until the outer Instantiate awakes the finished tree, which is why
    // car comes before wheel.
    world().Instantiate(wheel, &go->transform());
    EXPECT_TRUE(journal.empty()) << "nothing awakes inside the outer build";
    return go;
  });
  EXPECT_THAT(Who(journal, "Awake"), ElementsAre("car", "wheel"));
  EXPECT_EQ(car->transform().childCount(), 1);
}

// Two kinds of nothing are covered: a template with no function in it, and a function that returns
// null. The second call also passes a pose, so the null result has to be noticed before the pose
// is applied.
TEST_F(Templates, AnEmptyTemplateInstantiatesNothing) {
  EXPECT_EQ(world().Instantiate(Template{}), nullptr);
  EXPECT_EQ(world().Instantiate([]() -> GameObject* { return nullptr; }, Vector3(1, 2, 3), kIdentity), nullptr);
  EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(Templates, ResourcesFindTemplatesAndAssetsByPathAndType) {
  Resources::RegisterTemplate("FinishPrefabs/FinishLine0", CarTemplate(journal));
  Resources::Register<TextAsset>("Names", std::make_shared<TextAsset>(TextAsset{"Ayla\nBora\n"}));

  auto finish = Resources::LoadTemplate("FinishPrefabs/FinishLine0");
  // An ASSERT stops the test here on a null result, because the next line dereferences it.
  ASSERT_NE(finish, nullptr);
  EXPECT_NE(Instantiate(*finish), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("Names")->text, "Ayla\nBora\n");
  EXPECT_EQ(Resources::LoadTemplate("FinishPrefabs/FinishLine9"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("FinishPrefabs/FinishLine0"), nullptr) << "a path holds one asset per type";
  EXPECT_TRUE(Resources::Has<TextAsset>("Names"));
  EXPECT_FALSE(Resources::Has<TextAsset>("names")) << "paths are case-sensitive";
}

TEST_F(Templates, ALoaderRunsOnceOnFirstLoadAndALaterRegistrationReplaces) {
  int loads = 0;
  // Registering a loader only stores the function. The path is listed by Paths while loads is
  // still 0, the first Load raises it to 1, and the second Load returns the stored result without
  // running it again.
  Resources::RegisterLoader<TextAsset>("Lang/tr", [&loads] {
    ++loads;
    return std::make_shared<TextAsset>(TextAsset{"merhaba"});
  });
  Resources::Register<TextAsset>("Lang/en", std::make_shared<TextAsset>(TextAsset{"hi"}));
  // Lang/tr was registered first but is listed second, so the paths come back sorted and not in
  // order of registration.
  EXPECT_THAT(Resources::Paths<TextAsset>(), ElementsAre("Lang/en", "Lang/tr"));
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(Resources::Load<TextAsset>("Lang/tr")->text, "merhaba");
  EXPECT_EQ(Resources::Load<TextAsset>("Lang/tr")->text, "merhaba");
  EXPECT_EQ(loads, 1);
  // Registering the same path and type again swaps the asset and adds no second entry, so the list
  // of paths stays at two.
  Resources::Register<TextAsset>("Lang/en", std::make_shared<TextAsset>(TextAsset{"hello"}));
  EXPECT_EQ(Resources::Load<TextAsset>("Lang/en")->text, "hello");
  EXPECT_THAT(Resources::Paths<TextAsset>(), ElementsAre("Lang/en", "Lang/tr"));
}

}  // namespace
}  // namespace rl::testing
