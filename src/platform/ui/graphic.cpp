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

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || sprite.sizePx.x <= 0.0f || sprite.sizePx.y <= 0.0f) return;
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = sprite.sizePx;
}

}  // namespace rl
