// Object lifecycle. The rules, as the common engine has them:
// - Awake once when the object is first active (and not inside an open build), then OnEnable;
// - Start once, from a FIFO queue at the beginning of the frame, before the first Update;
//   components created while the queue runs start in the same pass;
// - deactivation sends OnDisable and ends the timed sequences of the components below;
// - Destroy takes effect at the end of the frame; Refs read null from then on.
#include "platform/scene/world.h"

#include "platform/scene/log.h"
#include "platform/scene/ref.h"
#include "platform/sequence/sequence_scheduler.h"

#include <algorithm>
#include <cassert>

namespace rl {

World::World(SequenceScheduler& sequences) : sequences_(sequences) { ++lookupEpoch_; }

World::~World() {
  DestroyAll();
  if (current_ == this) current_ = nullptr;
  ++lookupEpoch_;
}

World& World::Current() {
  assert(current_ && "no world");
  return *current_;
}

// [SECTION] creation and templates

GameObject* World::Adopt(std::unique_ptr<GameObject> go) {
  GameObject* raw = go.get();
  ++lookupEpoch_;
  if (buildDepth_ > 0) {
    raw->awaitingAwake_ = true;
    awaiting_.push_back(raw);
  }
  objects_.push_back(std::move(go));
  return raw;
}

void World::OnComponentAdded(Component* c) {
  c->behaviourSlot_ = behaviours_.size();
  behaviours_.push_back(c);
  if (!(c->skipsPass_ & Component::kSkipsFixedUpdate)) fixedUpdaters_.push_back(c);
  if (!(c->skipsPass_ & Component::kSkipsUpdate)) updaters_.push_back(c);
  if (!(c->skipsPass_ & Component::kSkipsLateUpdate)) lateUpdaters_.push_back(c);
  ++lookupEpoch_;
  GameObject& go = c->gameObject();
  if (!go.awaitingAwake_ && go.activeInHierarchy()) {
    AwakeComponent(*c);
    if (c->enabled_ && go.activeInHierarchy()) Activate(*c);
  }
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild(bool sceneStart) {
  assert(buildDepth_ > 0);
  if (--buildDepth_ > 0) return;
  std::vector<GameObject*> built;
  built.swap(awaiting_);
  for (GameObject* go : built) go->awaitingAwake_ = false;
  ++lookupEpoch_;
  const size_t firstQueued = startQueue_.size();
  std::vector<Ref<Object>> alive;
  alive.reserve(built.size());
  for (GameObject* go : built) alive.emplace_back(go);
  for (size_t i = 0; i < built.size(); ++i) {
    GameObject* go = built[i];
    if (!alive[i] || go->pendingDestroy() || !go->activeInHierarchy()) continue;
    // Awake may add components; index over the live list.
    for (size_t k = 0; k < go->components_.size(); ++k) {
      Component& c = *go->components_[k];
      if (!go->activeInHierarchy()) break;
      AwakeComponent(c);
      if (c.enabled_ && go->activeInHierarchy()) Activate(c);
    }
  }
  if (sceneStart) {
    std::stable_sort(startQueue_.begin() + static_cast<long>(firstQueued), startQueue_.end(),
                     [](Component* a, Component* b) { return a->executionOrder_ < b->executionOrder_; });
  }
}

GameObject* World::Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
  BeginBuild();
  GameObject* root = t ? t() : nullptr;
  if (root) {
    if (parent) root->transform().SetParent(parent, false);
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
  }
  EndBuild();
  return root;
}

GameObject* World::Instantiate(const Template& t, Transform* parent) {
  BeginBuild();
  GameObject* root = t ? t() : nullptr;
  if (root && parent) root->transform().SetParent(parent, false);
  EndBuild();
  return root;
}

GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
  return World::Current().Instantiate(t, position, rotation, parent);
}
GameObject* Instantiate(const Template& t, Transform* parent) { return World::Current().Instantiate(t, parent); }

// [SECTION] lifecycle passes

void World::AwakeComponent(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  c.Awake();
}

void World::Activate(Component& c) {
  if (c.enableNotified_ || c.isTransform_) return;
  c.enableNotified_ = true;
  c.OnEnable();
  QueueStart(c);
}

void World::Deactivate(Component& c) {
  if (c.isTransform_) return;
  if (c.enableNotified_) {
    c.enableNotified_ = false;
    c.OnDisable();
  }
}

void World::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.push_back(&c);
}

// A component whose own or any ancestor's destruction is pending never starts: a second
// copy of a kept singleton that destroys itself in Awake must not act.
static bool Doomed(const Component& c) {
  if (c.pendingDestroy()) return true;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (t->gameObject().pendingDestroy()) return true;
  return false;
}

void World::RunStarts() {
  // FIFO; components queued while this runs are started in the same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || Doomed(*c) || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

template <auto Callback>
void World::RunPass(std::vector<Component*>& list, uint8_t skips) {
  // Components added by a callback wait for the next pass.
  const size_t n = list.size();
  bool dropped = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    (c->*Callback)();
    if (c->skipsPass_ & skips) {
      list[i] = nullptr;
      dropped = true;
    }
  }
  if (dropped) std::erase(list, nullptr);
}

void World::RunFixedUpdate() { RunPass<&Component::FixedUpdate>(fixedUpdaters_, Component::kSkipsFixedUpdate); }

void World::RunUpdate() { RunPass<&Component::Update>(updaters_, Component::kSkipsUpdate); }

void World::RunLateUpdate() { RunPass<&Component::LateUpdate>(lateUpdaters_, Component::kSkipsLateUpdate); }

void World::BroadcastFocus(bool hasFocus) {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = behaviours_[i]; c && c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
}

void World::BroadcastPause(bool paused) {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = behaviours_[i]; c && c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void World::BroadcastQuit() {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = behaviours_[i]; c && c->awoken_) c->OnApplicationQuit();
}

void World::OnEnabledChanged(Component& c) {
  if (c.gameObject().awaitingAwake_ || !c.gameObject().activeInHierarchy()) return;
  if (c.enabled_) {
    AwakeComponent(c);
    Activate(c);
  } else {
    Deactivate(c);
  }
}

void World::OnHierarchyActiveChanged(GameObject& go) {
  Transform* parent = go.transform().parent();
  RefreshActive(go, parent ? parent->gameObject().activeInHierarchy() : true);
}

void World::RefreshActive(GameObject& go, bool parentActive) {
  const bool now = go.activeSelf_ && parentActive;
  if (now != go.activeInHierarchy_) {
    go.activeInHierarchy_ = now;
    ++lookupEpoch_;
    for (auto& c : go.components_) c->activeAndEnabled_ = now && c->enabled_;
    if (!go.awaitingAwake_) {
      for (size_t k = 0; k < go.components_.size(); ++k) {
        Component& c = *go.components_[k];
        if (c.isTransform_) continue;
        if (now) {
          if (!go.activeInHierarchy_) break;  // a callback deactivated it again
          AwakeComponent(c);
          if (c.enabled_ && go.activeInHierarchy_) Activate(c);
        } else {
          Deactivate(c);
          sequences_.StopAll(&c);
        }
      }
    }
  }
  // Children follow even when this object did not change (a reparent may change them).
  std::vector<Transform*> children = go.transform().children();
  for (Transform* child : children) RefreshActive(child->gameObject(), go.activeInHierarchy_);
}

// [SECTION] destruction

void World::MarkDestroy(Object* obj) {
  if (!obj || obj->pendingDestroy_) return;
  if (auto* c = dynamic_cast<Component*>(obj); c && c->isTransform_) {
    LogWarning("a Transform cannot be destroyed on its own; destroy its GameObject");
    return;
  }
  obj->pendingDestroy_ = true;
  destroyQueue_.push_back(obj);
}

void World::DestroyComponentNow(Component& c) {
  if (!c.handle_->object) return;  // already destroyed (asked for alone and with its object)
  Deactivate(c);
  if (c.awoken_) c.OnDestroy();
  sequences_.StopAll(&c);
  c.handle_->object = nullptr;
  ++lookupEpoch_;
  if (!c.isTransform_) {  // transforms are not listed
    assert(behaviours_[c.behaviourSlot_] == &c);
    behaviours_[c.behaviourSlot_] = nullptr;
    ++vacantSlots_;
  }
  if (c.startQueued_)
    for (Component*& q : startQueue_)
      if (q == &c) q = nullptr;
}

void World::DestroyTree(GameObject& go, std::vector<GameObject*>& freed) {
  if (!go.handle_->object) return;  // already destroyed (asked for alone and with its parent)
  go.pendingDestroy_ = true;
  go.handle_->object = nullptr;
  // By index: teardown callbacks may add components.
  for (size_t k = 0; k < go.components_.size(); ++k) DestroyComponentNow(*go.components_[k]);
  std::vector<Transform*> children = go.transform().children();
  for (Transform* child : children) DestroyTree(child->gameObject(), freed);
  freed.push_back(&go);
}

void World::FlushDestroys() {
  // Destroy callbacks may destroy more; loop until the queue is empty.
  while (!destroyQueue_.empty()) {
    std::vector<Object*> queue;
    queue.swap(destroyQueue_);
    std::vector<GameObject*> freed;
    std::vector<Component*> freedComponents;
    for (Object* obj : queue) {
      if (!obj->handle_->object) continue;  // already gone with its parent
      if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyTree(*go, freed);
      } else if (auto* c = dynamic_cast<Component*>(obj)) {
        DestroyComponentNow(*c);
        freedComponents.push_back(c);
      }
    }
    DropDestroyedFromPasses();
    for (Component* c : freedComponents) {
      auto& list = c->gameObject_->components_;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Only the top of each freed tree leaves a parent that stays; the rest go with theirs.
    for (GameObject* go : freed)
      if (Transform* p = go->transform().parent_; p && p->gameObject().handle_->object) go->transform().DetachFromParent();
    if (!freed.empty()) {
      std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return p->handle_->object == nullptr; });
    }
  }
  Compact();
}

void World::DropDestroyedFromPasses() {
  // Before the components are freed: the pass lists must not keep them.
  for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
    std::erase_if(*list, [](Component* c) { return !c || !c->handle_->object; });
}

void World::Compact() {
  // Only once a good share is vacant: closing the gaps renumbers every component after them.
  if (vacantSlots_ == 0 || vacantSlots_ * 8 < behaviours_.size()) return;
  vacantSlots_ = 0;
  std::erase(behaviours_, nullptr);
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->behaviourSlot_ = i;
}

void World::DestroyAll() {
  std::vector<GameObject*> freed;
  // By index: teardown callbacks may create objects.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& go = *objects_[i];
    if (go.handle_->object && !go.transform().parent()) DestroyTree(go, freed);
  }
  for (auto& go : objects_) go->transform().children_.clear();
  objects_.clear();
  behaviours_.clear();
  fixedUpdaters_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  ++lookupEpoch_;
  startQueue_.clear();
  destroyQueue_.clear();
  awaiting_.clear();
  vacantSlots_ = 0;
}

// [SECTION] scenes

void World::SetBuildList(std::vector<SceneDef> scenes) { buildList_ = std::move(scenes); }

void World::RequestLoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    LogError("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  pendingScene_ = buildIndex;
}

bool World::FlushSceneLoad() {
  if (pendingScene_ < 0) return false;
  int index = pendingScene_;
  pendingScene_ = -1;
  LoadSceneNow(index);
  return true;
}

void World::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    LogError("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  for (auto& go : objects_)
    if (!go->transform().parent() && !go->dontDestroyOnLoad_) MarkDestroy(go.get());
  FlushDestroys();
  activeScene_ = {buildIndex, buildList_[static_cast<size_t>(buildIndex)].name};
  BeginBuild();
  buildList_[static_cast<size_t>(buildIndex)].build();
  EndBuild(true);
  auto listeners = sceneLoaded_;
  for (auto& fn : listeners) fn(activeScene_);
}

}  // namespace rl
