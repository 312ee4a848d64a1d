// World: every live object of the running game, their lifecycle, templates and scene loading.
//
// [SECTION] creation and templates  [SECTION] lifecycle passes  [SECTION] destruction
// [SECTION] scenes                 [SECTION] lookup
#pragma once

#include "platform/scene/game_object.h"
#include "platform/scene/math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rl {

class SequenceScheduler;

/// A template ("prefab"): builds a detached object tree with its fields filled in, returns its root.
using Template = std::function<GameObject*()>;

/// One entry of the build list: a scene is the function that places its objects.
struct SceneDef {
  std::string name;
  std::function<void()> build;
};

struct Scene {
  int buildIndex = -1;
  std::string name;
};

class World {
 public:
  explicit World(SequenceScheduler& sequences);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world of the running engine.
  static World& Current();
  static World* CurrentOrNull() { return current_; }
  void MakeCurrent() {
    current_ = this;
    ++lookupEpoch_;
  }

  // [SECTION] creation and templates
  /// Builds `t` detached, places it (world pose), attaches it under `parent`, then awakes it.
  GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  /// Same, keeping the template's own local pose under `parent`.
  GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
  /// While a build is open, new objects wait; closing the outermost build awakes them in
  /// creation order and queues their starts (sorted by execution order when `sceneStart`).
  void BeginBuild();
  void EndBuild(bool sceneStart = false);

  // [SECTION] lifecycle passes (called by the frame)
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void BroadcastFocus(bool hasFocus);
  void BroadcastPause(bool paused);
  void BroadcastQuit();

  // [SECTION] destruction
  void MarkDestroy(Object* obj);
  /// Destroys what was marked during the frame (end of frame).
  void FlushDestroys();
  /// Destroys every object at once (engine shutdown).
  void DestroyAll();

  // [SECTION] scenes
  void SetBuildList(std::vector<SceneDef> scenes);
  const std::vector<SceneDef>& buildList() const { return buildList_; }
  /// Asks for a scene load at the end of the frame; an unknown index is reported and ignored.
  void RequestLoadScene(int buildIndex);
  /// Replaces the current scene now (at start-up, or from the end of a frame).
  void LoadSceneNow(int buildIndex);
  bool FlushSceneLoad();
  const Scene& activeScene() const { return activeScene_; }
  /// Called after each scene's objects have been built and awoken.
  void AddSceneLoadedListener(std::function<void(const Scene&)> fn) { sceneLoaded_.push_back(std::move(fn)); }

  // [SECTION] lookup (creation order)
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// Every component but the transforms, in creation order; an entry may be null (destroyed).
  const std::vector<Component*>& behaviours() const { return behaviours_; }
  size_t objectCount() const { return objects_.size(); }
  /// Changes whenever what the type look-ups see may change: a component added or destroyed, an
  /// object activated, deactivated or awoken. Shared by every world, so it never repeats.
  static uint64_t lookupEpoch() { return lookupEpoch_; }

  // Used by GameObject and Component.
  GameObject* Adopt(std::unique_ptr<GameObject> go);
  void OnComponentAdded(Component* c);
  void OnHierarchyActiveChanged(GameObject& go);
  void OnEnabledChanged(Component& c);
  SequenceScheduler& sequences() { return sequences_; }

 private:
  void AwakeComponent(Component& c);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void QueueStart(Component& c);
  void RefreshActive(GameObject& go, bool parentActive);
  void DestroyTree(GameObject& go, std::vector<GameObject*>& freed);
  void DestroyComponentNow(Component& c);
  void Compact();

  void DropDestroyedFromPasses();
  template <auto Callback>
  void RunPass(std::vector<Component*>& list, uint8_t skips);

  static inline World* current_ = nullptr;
  static inline uint64_t lookupEpoch_ = 0;
  SequenceScheduler& sequences_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> behaviours_;  // every non-transform component, creation order; null where destroyed
  // The same, less those found to have no such callback: what each frame pass walks.
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
  std::vector<Component*> startQueue_;
  std::vector<GameObject*> awaiting_;  // built during the open build, creation order
  std::vector<Object*> destroyQueue_;
  int buildDepth_ = 0;
  size_t vacantSlots_ = 0;  // destroyed components' entries in behaviours_, null until compacted
  std::vector<SceneDef> buildList_;
  Scene activeScene_;
  int pendingScene_ = -1;
  std::vector<std::function<void(const Scene&)>> sceneLoaded_;
};

// Engine-style static entry points.
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);

struct SceneManager {
  static void LoadScene(int buildIndex) { World::Current().RequestLoadScene(buildIndex); }
  static Scene GetActiveScene() { return World::Current().activeScene(); }
  static int sceneCountInBuildSettings() { return static_cast<int>(World::Current().buildList().size()); }
};

// Scene code asks these every frame; the answer is kept until the world changes.
template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  struct Kept {
    uint64_t epoch = ~uint64_t{0};
    T* found = nullptr;
  };
  static Kept kept[2];
  Kept& k = kept[includeInactive ? 1 : 0];
  if (k.epoch == World::lookupEpoch()) return k.found;
  T* found = nullptr;
  for (Component* c : World::Current().behaviours()) {
    if (!c || c->gameObject().awaitingAwake_) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) {
      found = t;
      break;
    }
  }
  k = {World::lookupEpoch(), found};
  return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  struct Kept {
    uint64_t epoch = ~uint64_t{0};
    std::vector<T*> found;
  };
  static Kept kept[2];
  Kept& k = kept[includeInactive ? 1 : 0];
  if (k.epoch == World::lookupEpoch()) return k.found;
  std::vector<T*> out;
  for (Component* c : World::Current().behaviours()) {
    if (!c || c->gameObject().awaitingAwake_) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  k.epoch = World::lookupEpoch();
  k.found = out;
  return out;
}

}  // namespace rl
