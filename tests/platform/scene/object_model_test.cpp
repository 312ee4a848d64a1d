// Objects and components: lifecycle calls, activation, lookup, deferred destruction and Ref.
#include "lifecycle_probe.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>

namespace rl::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the rules for objects and components by letting probes write their lifecycle calls into
// one journal and comparing it with the expected order. Tests clear the journal between steps, so
// a check covers only the calls made since. Frames drives the world through its start, fixed,
// update and late update passes and then removes what was destroyed. The later tests look things
// up by type, tag, name and tree, watch Refs turn null, and destroy objects twice, in overlapping
// parts or from inside callbacks.
class ObjectModel : public EngineTest {
 protected:
  Journal journal;
};

// --- Lifecycle and activation ---

TEST_F(ObjectModel, AComponentAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
  GameObject* go = GameObject::Create("car");
  go->AddComponent<FixedProbe>(journal, "car");
  // Both calls happen inside AddComponent, before any frame has run; Start waits for the next
  // frame.
  EXPECT_THAT(journal, ElementsAre("car.Awake", "car.OnEnable"));

  journal.clear();
  Frames(1, 0.02);  // exactly one fixed step
  EXPECT_THAT(journal, ElementsAre("car.Start", "car.FixedUpdate", "car.Update", "car.LateUpdate"));

  journal.clear();
  Frames(1, 0.02);
  // Start is missing now because it runs once in a component's life.
  EXPECT_THAT(journal, ElementsAre("car.FixedUpdate", "car.Update", "car.LateUpdate"));
}

TEST_F(ObjectModel, ADeactivatedObjectAndItsChildrenGetNoCallsAndComeBackWithoutASecondStart) {
  GameObject* parent = GameObject::Create("panel");
  GameObject* child = GameObject::Create("button", &parent->transform());
  parent->AddComponent<FixedProbe>(journal, "panel");
  child->AddComponent<FixedProbe>(journal, "button");
  // This frame uses up both Start calls, so a Start in the journal later on could only be a wrong
  // second one.
  Frames(1);

  journal.clear();
  parent->SetActive(false);
  EXPECT_THAT(journal, ElementsAre("panel.OnDisable", "button.OnDisable"));
  EXPECT_FALSE(child->activeInHierarchy());
  // Only the parent's own flag was cleared. The child keeps its own, which is why it returns with
  // the parent without being activated itself.
  EXPECT_TRUE(child->activeSelf());

  journal.clear();
  Frames(3, 0.02);
  EXPECT_THAT(journal, IsEmpty());

  parent->SetActive(true);
  Frames(1, 0.02);
  // Each pass visits all objects before the next pass begins, and the parent, created first, comes
  // before its child.
  EXPECT_THAT(journal, ElementsAre("panel.OnEnable", "button.OnEnable", "panel.FixedUpdate", "button.FixedUpdate",
                                   "panel.Update", "button.Update", "panel.LateUpdate", "button.LateUpdate"));
}

TEST_F(ObjectModel, AnObjectBuiltInactiveAwakesOnlyWhenFirstActivated) {
  // Instantiate holds Awake back until the builder returns. Outside a build, AddComponent would
  // wake the probe at once, before SetActive(false) could prevent it.
  GameObject* popup = world().Instantiate([this] {
    GameObject* go = GameObject::Create("popup");
    go->AddComponent<Probe>(journal, "popup");
    go->SetActive(false);
    return go;
  });
  Frames(2);
  EXPECT_THAT(journal, IsEmpty());

  // The delayed Awake and OnEnable run inside this call, while Start still waits for a frame.
  popup->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("popup.Awake", "popup.OnEnable"));
  journal.clear();
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("popup.Start", "popup.Update", "popup.LateUpdate"));
}

TEST_F(ObjectModel, ADisabledComponentAwakesButWaitsForEnablingBeforeItStarts) {
  // An open build gives the time to disable the probe before it wakes. EndBuild then runs Awake,
  // which depends on the object being active, but not OnEnable, which also needs the component
  // enabled.
  world().BeginBuild();
  GameObject* go = GameObject::Create("lever");
  Probe* probe = go->AddComponent<Probe>(journal, "lever");
  probe->SetEnabled(false);
  world().EndBuild();
  EXPECT_THAT(journal, ElementsAre("lever.Awake"));

  // Frames alone do not start a disabled component; Start stays pending until it is enabled.
  Frames(2);
  EXPECT_THAT(journal, ElementsAre("lever.Awake"));

  journal.clear();
  probe->SetEnabled(true);
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("lever.OnEnable", "lever.Start", "lever.Update", "lever.LateUpdate"));
  EXPECT_TRUE(probe->isActiveAndEnabled());
}

TEST_F(ObjectModel, AnObjectMovedUnderAnInactiveParentBecomesInactive) {
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  GameObject* go = GameObject::Create("coin");
  go->AddComponent<Probe>(journal, "coin");
  journal.clear();

  // Changing the parent works out the active state anew and sends OnDisable at once, although the
  // object's own flag was never touched.
  go->transform().SetParent(&hidden->transform());
  EXPECT_FALSE(go->activeInHierarchy());
  EXPECT_THAT(journal, ElementsAre("coin.OnDisable"));

  // Without a parent only its own flag counts, and that is still set.
  go->transform().SetParent(nullptr);
  EXPECT_TRUE(go->activeInHierarchy());
}

// --- Lookup ---

class Marker : public Component {
 public:
  explicit Marker(int n) : number(n) {}
  int number;
};
// A derived type, used to show that a lookup for Marker also finds subclasses while one for
// SpecialMarker passes over plain markers.
class SpecialMarker : public Marker {
 public:
  using Marker::Marker;
};

TEST_F(ObjectModel, LookupByTypeFollowsCreationOrderAndSkipsInactiveObjects) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < 4; ++i) {
    objects.push_back(GameObject::Create("m" + std::to_string(i)));
    if (i == 2) objects.back()->AddComponent<SpecialMarker>(i);
    else objects.back()->AddComponent<Marker>(i);
  }
  // Deactivating the oldest object makes the two lookups differ: the default one starts at 1, the
  // one that includes inactive objects at 0.
  objects[0]->SetActive(false);

  auto numbers = [](const std::vector<Marker*>& found) {
    std::vector<int> out;
    for (Marker* m : found) out.push_back(m->number);
    return out;
  };
  EXPECT_THAT(numbers(Object::FindObjectsOfType<Marker>()), ElementsAre(1, 2, 3));
  EXPECT_THAT(numbers(Object::FindObjectsOfType<Marker>(true)), ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(Object::FindObjectOfType<Marker>()->number, 1);
  EXPECT_EQ(Object::FindObjectOfType<SpecialMarker>()->number, 2);
  EXPECT_EQ(Object::FindObjectOfType<Probe>(), nullptr);
}

// The look-up's answer is kept between changes: every kind of change must show in the next one.
TEST_F(ObjectModel, LookupByTypeFollowsEveryChangeOfTheWorld) {
  // Asking before anything exists makes the lookup keep an empty answer, which the first
  // AddComponent must then replace.
  EXPECT_EQ(Object::FindObjectOfType<Marker>(), nullptr);
  GameObject* first = GameObject::Create("first");
  Marker* a = first->AddComponent<Marker>(1);
  EXPECT_EQ(Object::FindObjectOfType<Marker>(), a);  // added

  GameObject* second = GameObject::Create("second");
  Marker* b = second->AddComponent<Marker>(2);
  first->SetActive(false);
  EXPECT_EQ(Object::FindObjectOfType<Marker>(), b);  // deactivated
  // The answers with and without inactive objects must be kept apart: at this moment they are a
  // and b.
  EXPECT_EQ(Object::FindObjectOfType<Marker>(true), a);
  first->SetActive(true);
  EXPECT_EQ(Object::FindObjectOfType<Marker>(), a);  // activated again

  GameObject* built = nullptr;
  world().Instantiate([&] {
    built = GameObject::Create("built");
    built->AddComponent<SpecialMarker>(3);
    // Not yet awoken: not to be found while its build is open.
    EXPECT_EQ(Object::FindObjectOfType<SpecialMarker>(), nullptr);
    return built;
  });
  EXPECT_EQ(Object::FindObjectOfType<SpecialMarker>()->number, 3);  // awoken

  EXPECT_THAT(Object::FindObjectsOfType<Marker>(), ElementsAre(a, b, Object::FindObjectOfType<SpecialMarker>()));
  // Only the component is destroyed here, its object stays. Further down the whole object goes, so
  // both ways of losing a component are checked against the kept answer.
  Object::Destroy(a);
  Frames(1);
  EXPECT_EQ(Object::FindObjectOfType<Marker>(), b);  // destroyed
  EXPECT_EQ(Object::FindObjectsOfType<Marker>().size(), 2u);
  Object::Destroy(built);
  Frames(1);
  EXPECT_EQ(Object::FindObjectOfType<SpecialMarker>(), nullptr);
}

// Passes skip components without the callback; those with it keep their creation order, also
// when components with and without it are added and destroyed between frames.
TEST_F(ObjectModel, FramePassesKeepCreationOrderAcrossComponentsWithoutTheCallback) {
  std::vector<Ref<GameObject>> cars;
  for (int i = 0; i < 4; ++i) {
    GameObject* go = GameObject::Create("car" + std::to_string(i));
    go->AddComponent<Marker>(i);  // no callbacks at all
    // Cars 0 and 2 take part in the fixed pass, 1 and 3 do not, so the list for that pass has gaps
    // compared with the one for Update.
    if (i % 2 == 0) go->AddComponent<FixedProbe>(journal, "p" + std::to_string(i));
    else go->AddComponent<Probe>(journal, "p" + std::to_string(i));
    cars.emplace_back(go);
  }
  Frames(2, 0.02);
  Object::Destroy(cars[1].get());
  Frames(1, 0.02);  // gone at the end of this frame
  GameObject::Create("late")->AddComponent<Probe>(journal, "p4");
  journal.clear();
  Frames(1, 0.02);
  // Only p4 is new and gets a Start. The fixed pass visits p0 and p2, and p1 is gone from every
  // pass without disturbing the order of the rest.
  EXPECT_THAT(journal, ElementsAre("p4.Start", "p0.FixedUpdate", "p2.FixedUpdate", "p0.Update", "p2.Update",
                                   "p3.Update", "p4.Update", "p0.LateUpdate", "p2.LateUpdate", "p3.LateUpdate",
                                   "p4.LateUpdate"));
}

// Which passes a class takes part in is read from its declarations; a callback it overrides out
// of reach (private) or inherits from a class between it and Component must still be called.
class HiddenStep : public Component {
 public:
  explicit HiddenStep(Journal& journal) : journal_(journal) {}

 private:
  // A virtual call through Component reaches this override despite its access level, but code
  // outside the class may not name it. A check that merely tries to name the callback would
  // therefore miss it.
  void FixedUpdate() override { journal_.push_back("hidden.FixedUpdate"); }
  Journal& journal_;
};
// Declares no callback itself, so the fixed step has to be found in its base class.
class InheritedStep : public HiddenStep {
 public:
  using HiddenStep::HiddenStep;
};

TEST_F(ObjectModel, CallbacksOverriddenPrivatelyOrInABaseClassAreStillCalled) {
  GameObject* go = GameObject::Create("car");
  go->AddComponent<HiddenStep>(journal);
  go->AddComponent<InheritedStep>(journal);
  go->AddComponent<FixedProbe>(journal, "probe");  // Update and LateUpdate come from Probe
  Frames(1, 0.02);
  // The hidden step appears twice, once for each of the two components. They write nothing else,
  // so the remaining lines all come from the probe.
  EXPECT_THAT(journal, ElementsAre("probe.Awake", "probe.OnEnable", "probe.Start", "hidden.FixedUpdate",
                                   "hidden.FixedUpdate", "probe.FixedUpdate", "probe.Update", "probe.LateUpdate"));
}

TEST_F(ObjectModel, LookupByTagAndNameFollowsCreationOrderAndSkipsInactiveObjects) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c", &b->transform());
  GameObject* d = GameObject::Create("d");
  for (GameObject* go : {a, b, c, d}) go->tag = "Finish";
  b->tag = "Player";
  a->SetActive(false);

  // The first object is inactive and the second carries another tag, which leaves c as the oldest
  // match. Being a child of b makes no difference to the search.
  EXPECT_EQ(GameObject::FindWithTag("Finish"), c);
  EXPECT_THAT(GameObject::FindGameObjectsWithTag("Finish"), ElementsAre(c, d));
  EXPECT_EQ(GameObject::FindWithTag("Player"), b);
  EXPECT_EQ(GameObject::FindWithTag("MainCamera"), nullptr);
  EXPECT_EQ(GameObject::Find("c"), c);
  EXPECT_EQ(GameObject::Find("a"), nullptr);
  EXPECT_TRUE(c->CompareTag("Finish"));
}

TEST_F(ObjectModel, GetComponentFindsTheFirstOfATypeOnTheObject) {
  GameObject* go = GameObject::Create("car");
  Marker* first = go->AddComponent<Marker>(1);
  go->AddComponent<SpecialMarker>(2);
  // A SpecialMarker is a Marker too, so the plain request matches both and returns the one added
  // first; the request for all of them counts two.
  EXPECT_EQ(go->GetComponent<Marker>(), first);
  EXPECT_EQ(go->GetComponent<SpecialMarker>()->number, 2);
  // A component passes the question on to its object and so finds its siblings.
  EXPECT_EQ(first->GetComponent<SpecialMarker>()->number, 2);
  EXPECT_EQ(go->GetComponent<Transform>(), &go->transform());
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(go->GetComponents<Marker>().size(), 2u);
}

TEST_F(ObjectModel, GetComponentInChildrenSearchesDepthFirstFromTheObjectItself) {
  // root ─┬─ left ── leftLeaf
  //       └─ right
  GameObject* root = GameObject::Create("root");
  GameObject* left = GameObject::Create("left", &root->transform());
  GameObject* leftLeaf = GameObject::Create("leftLeaf", &left->transform());
  GameObject* right = GameObject::Create("right", &root->transform());
  leftLeaf->AddComponent<Marker>(1);
  right->AddComponent<Marker>(2);

  // The search finishes the left branch before it turns to the right one, so the deeper leaf wins.
  // Going level by level would have given 2.
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->number, 1);
  left->SetActive(false);
  // The leaf's own flag is still set, but its inactive parent takes it out of the default search.
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->number, 2);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->number, 1);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);

  root->AddComponent<Marker>(0);
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->number, 0);
  // The upward search starts from an object that is inactive itself and still reaches the root's
  // marker.
  EXPECT_EQ(left->GetComponentInParent<Marker>()->number, 0);
  EXPECT_EQ(leftLeaf->GetComponentInParent<Marker>()->number, 1) << "the object itself first";
}

// --- Deferred destruction and Ref ---

TEST_F(ObjectModel, DestroyTakesEffectAtTheEndOfTheFrameAndTurnsRefsNull) {
  GameObject* car = GameObject::Create("car");
  GameObject* wheel = GameObject::Create("wheel", &car->transform());
  Probe* carProbe = car->AddComponent<Probe>(journal, "car");
  wheel->AddComponent<Probe>(journal, "wheel");
  Ref<GameObject> carRef = car;
  Ref<Probe> probeRef = carProbe;
  Ref<GameObject> wheelRef = wheel;
  Frames(1);

  // Destroyed from inside an Update: the rest of the frame still sees the object.
  struct Destroyer : Component {
    // A plain pointer that is not cleared when the object goes, so the test runs just one frame
    // after setting it. While it is null, the component does nothing.
    GameObject* victim = nullptr;
    bool sawVictimInLateUpdate = false;
    void Update() override {
      if (victim) Object::Destroy(victim);
    }
    void LateUpdate() override {
      // Update has already asked for the destruction in this same frame, yet the search by name
      // must still return the object.
      if (victim) sawVictimInLateUpdate = GameObject::Find("car") == victim;
    }
  };
  auto* destroyer = GameObject::Create("destroyer")->AddComponent<Destroyer>();
  Frames(1);  // the destroyer starts
  journal.clear();
  destroyer->victim = car;
  Frames(1);

  EXPECT_TRUE(destroyer->sawVictimInLateUpdate);
  // The car and its wheel keep their remaining calls for the frame and receive OnDisable and
  // OnDestroy only at its end. The wheel was never named in the request; it goes with its parent.
  EXPECT_THAT(Of(journal, "car"), ElementsAre("Update", "LateUpdate", "OnDisable", "OnDestroy"));
  EXPECT_THAT(Of(journal, "wheel"), ElementsAre("Update", "LateUpdate", "OnDisable", "OnDestroy"));
  EXPECT_FALSE(carRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(wheelRef);
  EXPECT_EQ(carRef, nullptr);
  EXPECT_EQ(GameObject::Find("car"), nullptr);
  EXPECT_EQ(GameObject::Find("wheel"), nullptr);
  EXPECT_EQ(Object::FindObjectOfType<Probe>(), nullptr);
}

TEST_F(ObjectModel, DestroyingOneComponentKeepsTheObjectAndItsOtherComponents) {
  GameObject* go = GameObject::Create("car");
  Probe* doomed = go->AddComponent<Probe>(journal, "doomed");
  go->AddComponent<Probe>(journal, "kept");
  Ref<Probe> doomedRef = doomed;
  Frames(1);
  journal.clear();

  Object::Destroy(doomed);
  EXPECT_TRUE(doomedRef) << "still there until the end of the frame";
  // The two views differ on purpose: the Ref holds until the component is really removed, while
  // GetComponent skips it as soon as its destruction is requested.
  EXPECT_EQ(go->GetComponent<Probe>()->label(), "kept") << "but no longer found";
  Frames(1);

  EXPECT_THAT(Of(journal, "doomed"), ElementsAre("Update", "LateUpdate", "OnDisable", "OnDestroy"))
      << "it still plays out the frame it was destroyed in";
  EXPECT_THAT(Of(journal, "kept"), ElementsAre("Update", "LateUpdate"));
  EXPECT_FALSE(doomedRef);
  EXPECT_TRUE(Ref<GameObject>(go));
  EXPECT_EQ(go->components().size(), 2u);  // the transform and the kept probe
}

// Destroyed components leave gaps in the world's list that are closed now and then; every later
// destroy must still take out exactly its own entry.
TEST_F(ObjectModel, DestroysBeforeAndAfterTheListIsCompactedRemoveExactlyTheirOwnComponent) {
  std::vector<Marker*> markers;
  for (int i = 0; i < 40; ++i) markers.push_back(GameObject::Create("m")->AddComponent<Marker>(i));
  // The model to compare with: the numbers of the markers that should still exist, in creation
  // order.
  std::vector<int> alive(40);
  for (int i = 0; i < 40; ++i) alive[static_cast<size_t>(i)] = i;
  auto destroy = [&](std::initializer_list<int> numbers) {
    for (int n : numbers) {
      // A marker's number is also its index. The vector keeps its pointers after a destroy, so
      // each number may be passed only once.
      Object::Destroy(markers[static_cast<size_t>(n)]);
      std::erase(alive, n);
    }
    Frames(1);
    std::vector<int> listed, found;
    // The raw list can hold null entries where components were removed. The cast relies on every
    // other entry being a Marker, which holds because the test adds no other component type.
    for (Component* c : world().behaviours())
      if (c) listed.push_back(static_cast<Marker*>(c)->number);
    for (Marker* m : Object::FindObjectsOfType<Marker>()) found.push_back(m->number);
    // The world's own list and the type lookup must both match the model, so an error in either
    // one shows up separately.
    EXPECT_EQ(listed, alive);
    EXPECT_EQ(found, alive);
  };
  destroy({7});                                     // one gap, left open
  destroy({39, 0});                                 // at both ends
  // After this step 14 of the 40 entries are gone.
  destroy({1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12});  // enough to close the gaps
  destroy({20});                                    // after the entries moved
  // By now 13 is the first entry left and 38 the last. The numbers are also out of order, so
  // removal cannot depend on going through the list from front to back.
  destroy({38, 13, 21, 37});
}

// Made and destroyed in one frame after the start pass: it waits in the start queue when it goes,
// and the next start pass must not reach it.
class SpawnAndDrop : public Component {
 public:
  explicit SpawnAndDrop(Journal& journal) : journal_(journal) {}
  void Update() override {
    // Spawns once only; otherwise every further frame would add another set of calls under the
    // same label.
    if (done_) return;
    done_ = true;
    GameObject* go = GameObject::Create("late");
    go->AddComponent<Probe>(journal_, "late");
    // Adding the probe has already run Awake and OnEnable, so it is owed OnDisable and OnDestroy
    // even though it will never start.
    Object::Destroy(go);
  }

 private:
  Journal& journal_;
  bool done_ = false;
};

TEST_F(ObjectModel, AComponentDestroyedWhileWaitingForItsStartNeverStarts) {
  GameObject::Create("spawner")->AddComponent<SpawnAndDrop>(journal);
  // The object is made in the first frame, and the later ones give a leftover start entry the
  // chance to show itself.
  Frames(3);
  EXPECT_THAT(Of(journal, "late"), ElementsAre("Awake", "OnEnable", "OnDisable", "OnDestroy"));
}

TEST_F(ObjectModel, DestroyingAChildRemovesItFromItsParentsChildren) {
  GameObject* parent = GameObject::Create("road");
  GameObject* a = GameObject::Create("a", &parent->transform());
  GameObject* b = GameObject::Create("b", &parent->transform());
  Object::Destroy(a);
  Frames(1);
  // An assertion that stops the test, because the next line reads child 0, the place that b must
  // have moved up to.
  ASSERT_EQ(parent->transform().childCount(), 1);
  EXPECT_EQ(parent->transform().GetChild(0), &b->transform());
}

// Asking twice, or asking for a part and its whole, must still end each component exactly once.
struct OverlappingDestroys {
  // Becomes part of the test's name, so it may contain only letters, digits and underscores.
  const char* name;
  std::vector<const char*> order;  // "part", "whole", "child"
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const OverlappingDestroys& c, std::ostream* os) { *os << c.name; }

class ObjectModelOverlap : public ObjectModel, public ::testing::WithParamInterface<OverlappingDestroys> {};

TEST_P(ObjectModelOverlap, EachComponentIsDestroyedOnce) {
  GameObject* whole = GameObject::Create("whole");
  Probe* part = whole->AddComponent<Probe>(journal, "part");
  GameObject* child = GameObject::Create("child", &whole->transform());
  child->AddComponent<Probe>(journal, "child");
  journal.clear();

  for (const char* what : GetParam().order) {
    // Turned into a string so that the comparisons look at the text and not at the addresses of
    // the literals.
    std::string w = what;
    if (w == "part") Object::Destroy(part);
    if (w == "whole") Object::Destroy(whole);
    if (w == "child") Object::Destroy(child);
  }
  Frames(1);

  // The matcher accepts either order but counts the entries, so a second OnDestroy for the same
  // component fails. The object called whole has no label of its own here; its probe is called
  // part.
  EXPECT_THAT(Who(journal, "OnDestroy"), ::testing::UnorderedElementsAre("part", "child"));
  EXPECT_THAT(Who(journal, "OnDisable"), ::testing::UnorderedElementsAre("part", "child"));
  EXPECT_EQ(world().objectCount(), 0u);
}

// Every row includes a request for the whole object, so the world must end up empty each time. A
// part or child is asked for both before and after its owner, since the second request meets a
// different state.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectModelOverlap,
    ::testing::Values(OverlappingDestroys{"WholeTwice", {"whole", "whole"}},
                      OverlappingDestroys{"PartThenWhole", {"part", "whole"}},
                      OverlappingDestroys{"WholeThenPart", {"whole", "part"}},
                      OverlappingDestroys{"ChildThenWhole", {"child", "whole"}},
                      OverlappingDestroys{"WholeThenChild", {"whole", "child"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectModel, ObjectsDestroyedFromOnDestroyGoInTheSameFrame) {
  struct Chain : Component {
    GameObject* next = nullptr;
    // Runs while the end of the frame is already removing objects, and adds one more to remove.
    void OnDestroy() override { Object::Destroy(next); }
  };
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  a->AddComponent<Chain>()->next = b;
  b->AddComponent<Chain>()->next = c;
  Object::Destroy(a);
  // A single frame must work through all three: a's teardown asks for b, and b's asks for c.
  // Handling only the requests known at the beginning would leave b and c behind.
  Frames(1);
  EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(ObjectModel, ComponentsAddedOrObjectsCreatedWhileATreeIsDestroyedAreSafe) {
  // Teardown code that spawns something (an explosion, a replacement part) must not crash.
  struct Spawner : Component {
    // Adds to the component list of the very object being torn down, so the teardown has to cope
    // with that list growing under it.
    void OnDisable() override { gameObject().AddComponent<Marker>(7); }
    // Creates an object that was not part of the request and must outlive the one being destroyed.
    void OnDestroy() override { GameObject::Create("debris"); }
  };
  GameObject* car = GameObject::Create("car");
  car->AddComponent<Spawner>();
  Object::Destroy(car);
  Frames(1);
  EXPECT_NE(GameObject::Find("debris"), nullptr);
  EXPECT_EQ(GameObject::Find("car"), nullptr);

  GameObject::Create("car")->AddComponent<Spawner>();
  // The debris from the first round is still there, and the second car creates more while
  // everything is being destroyed. A count of zero therefore requires that newcomers are removed
  // as well.
  world().DestroyAll();  // engine shutdown
  EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(ObjectModel, ATransformCannotBeDestroyedOnItsOwn) {
  // The warning is expected, so it is kept out of the test's output; the listener still receives
  // it.
  SetLogEcho(false);
  std::vector<std::string> warnings;
  // The listener writes to a local vector by reference, so it must be removed before the test
  // returns.
  int listener = AddLogListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Warning) warnings.push_back(line);
  });
  GameObject* go = GameObject::Create("car");
  Object::Destroy(&go->transform());
  Frames(1);
  RemoveLogListener(listener);
  SetLogEcho(true);
  EXPECT_TRUE(Ref<GameObject>(go));
  // The request is refused with one warning and the object stays, because a transform goes only
  // together with its object.
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(ObjectModel, RefsCompareByTheObjectTheyReachAndNullRefsAreEqual) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Ref<GameObject> a1 = a, a2 = a, none;
  EXPECT_EQ(a1, a2);
  EXPECT_FALSE(a1 == Ref<GameObject>(b));
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(a1.get(), a);
  Object::Destroy(a);
  Object::Destroy(b);
  Frames(1);
  // Once its object is gone, a Ref equals one that never pointed anywhere, although it was set to
  // something.
  EXPECT_EQ(a1, none);
  EXPECT_EQ(static_cast<GameObject*>(a2), nullptr);
}

TEST_F(ObjectModel, InstanceIdsFollowCreationOrder) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  EXPECT_LT(a->GetInstanceID(), b->GetInstanceID());
  // Components take their numbers from the same rising sequence as objects, so one added later
  // ranks after the object it sits on.
  EXPECT_LT(b->GetInstanceID(), b->AddComponent<Marker>(0)->GetInstanceID());
}

}  // namespace
}  // namespace rl::testing
