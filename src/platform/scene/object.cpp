/*
 * Gives each object its number and a shared handle block that the destructor nulls, so a reference
 * holding the block can outlive the object.
 */
#include "platform/scene/object.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace rl {

namespace {
uint64_t gNextInstanceId = 1;
}

Object::Object() : id_(gNextInstanceId++), handle_(std::make_shared<ObjectHandle>()) { handle_->object = this; }

Object::~Object() { handle_->object = nullptr; }

void Object::Destroy(Object* obj) {
  if (obj) World::Current().MarkDestroy(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
  if (!obj) return;
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(obj)) go = &c->gameObject();
  if (!go) return;
  // The flag goes on the root because a scene load checks it on parentless objects.
  go->transform().root()->gameObject().dontDestroyOnLoad_ = true;
}

}  // namespace rl
