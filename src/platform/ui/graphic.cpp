/*
 * Finds a graphic's rectangle and outermost canvas through its transform, and turns a missing
 * sprite asset into an empty Sprite that tests false.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/ui/rect_transform.h"

namespace rl {

RectTransform* Graphic::rectTransform() const {
  return RectTransform::Of(transform());
}

Canvas* Graphic::canvas() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->rootCanvas() : nullptr;
}

Sprite Sprite::Load(const std::string& path) {
  if (auto s = Resources::Load<Sprite>(path)) return *s;
  return {};
}

}  // namespace rl
