/*
 * Measures the active child rectangles, aligns the row as a whole between the paddings, then
 * writes each child's inset and size from the group's left and top edges.
 */
#include "platform/ui/layout_group.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

#include <vector>

namespace rl {

void HorizontalLayoutGroup::SetLayoutHorizontal() {
  RectTransform* self = RectTransform::Of(transform());
  if (!self) return;
  std::vector<RectTransform*> children;
  for (Transform* t : transform().children())
    if (auto* rt = RectTransform::Of(*t); rt && rt->gameObject().activeSelf()) children.push_back(rt);
  if (children.empty()) return;

  const Rect area = self->rect();
  std::vector<Vector2> sizes;
  float rowWidth = 0.0f;
  for (RectTransform* c : children) {
    sizes.push_back(c->rect().size());
    rowWidth += sizes.back().x;
  }
  rowWidth += spacing * static_cast<float>(children.size() - 1);

  // The space left over between the paddings (negative when the row is wider) is split by the
  // alignment, as the common engine does.
  const float available = area.width - static_cast<float>(padding.horizontal());
  // With width 100, paddings of 10 and 10 and a row of 60, 20 units are left over; a fraction of
  // 0.5 starts the row at 10 + 10 = 20.
  float x = static_cast<float>(padding.left) + (available - rowWidth) * HorizontalFraction(childAlignment);

  const float innerHeight = area.height - static_cast<float>(padding.vertical());
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* c = children[i];
    const Vector2 size = sizes[i];
    const float y = static_cast<float>(padding.top) + (innerHeight - size.y) * VerticalFractionFromTop(childAlignment);
    // This pins both anchors to the edge, so the measured size is passed back to keep it; a
    // stretched child has a fixed width from here on.
    c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, x, size.x);
    c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, y, size.y);
    x += size.x + spacing;
  }
}

}  // namespace rl
