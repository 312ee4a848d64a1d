/*
 * Builds objects, wires components to them and searches the world by name or tag. The world adopts
 * each new object, and the object owns its components. Attach fills in the back pointers and the
 * cached active flag before the world hears of the component, so its callbacks can rely on them.
 * Searches walk the world's object list in order, passing over inactive objects and those still
 * awaiting Awake.
 */
#include "platform/scene/game_object.h"

#include "platform/scene/world.h"

namespace rl {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject* GameObject::Construct(std::string name, std::unique_ptr<Transform> transform) {
  World& world = World::Current();
  GameObject* go = world.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
  transform->gameObject_ = go;
  transform->transform_ = transform.get();
  transform->isTransform_ = true;
  // Marked as awoken and started by hand, because the transform is stored directly and does not go
  // through Attach and OnComponentAdded.
  transform->awoken_ = true;
  transform->started_ = true;
  transform->activeAndEnabled_ = go->activeInHierarchy_;
  go->transform_ = transform.get();
  go->components_.push_back(std::move(transform));
  return go;
}

void GameObject::Attach(std::unique_ptr<Component> component, int executionOrder, uint8_t passesWithout) {
  // Taken before the move below empties `component`.
  Component* c = component.get();
  c->gameObject_ = this;
  c->transform_ = transform_;
  c->executionOrder_ = executionOrder;
  c->skipsPass_ = passesWithout;
  c->activeAndEnabled_ = c->enabled_ && activeInHierarchy_;
  components_.push_back(std::move(component));
  World::Current().OnComponentAdded(c);
}

void GameObject::SetActive(bool active) {
  // Compares the object's own switch only, so a change below an inactive parent still reaches the
  // world.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  World::Current().OnHierarchyActiveChanged(*this);
}

GameObject* GameObject::Find(std::string_view n) {
  for (auto& go : World::Current().objects())
    if (go->activeInHierarchy_ && !go->awaitingAwake_ && go->name == n) return go.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  for (auto& go : World::Current().objects())
    if (go->activeInHierarchy_ && !go->awaitingAwake_ && go->tag == t) return go.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> out;
  for (auto& go : World::Current().objects())
    if (go->activeInHierarchy_ && !go->awaitingAwake_ && go->tag == t) out.push_back(go.get());
  return out;
}

}  // namespace rl
