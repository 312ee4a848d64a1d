#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

#include <cmath>

namespace rl {

Canvas* RectTransform::DrivingCanvas() const {
  if (parent() && dynamic_cast<const RectTransform*>(parent())) return nullptr;
  Canvas* c = gameObject().GetComponent<Canvas>();
  return c && c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay ? c : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = this; t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

Rect RectTransform::parentRect() const {
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return {};
}

Rect RectTransform::rect() const {
  Vector2 size;
  if (Canvas* c = DrivingCanvas()) {
    size = c->canvasSize();
  } else {
    size = parentRect().size() * (anchorMax - anchorMin) + sizeDelta;
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetOffsetMin(Vector2 value) {
  Vector2 offset = value - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += offset * (Vector2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 offset = value - offsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  sizeDelta[i] = size - parentRect().size()[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  anchorMin[i] = anchor;
  anchorMax[i] = anchor;
  sizeDelta[i] = size;
  anchoredPosition[i] = fromEnd ? -inset - size * (1.0f - pivot[i]) : inset + size * pivot[i];
}

void RectTransform::SyncSelf() {
  if (Canvas* c = DrivingCanvas()) {
    c->DriveRoot(*this);
    return;
  }
  const Rect p = parentRect();
  const Vector2 reference = p.min() + p.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
  const Vector2 local{localPosition.x, localPosition.y};
  // Someone moved the object by its position since the last layout: follow them.
  if (local != writtenLocal_) anchoredPosition = local - reference;
  const Vector2 placed = reference + anchoredPosition;
  localPosition.x = placed.x;
  localPosition.y = placed.y;
  writtenLocal_ = placed;
}

void RectTransform::SyncPose() {
  if (auto* p = dynamic_cast<RectTransform*>(parent())) p->SyncPose();
  SyncSelf();
}

std::array<Vector3, 4> RectTransform::worldCorners() {
  SyncPose();
  return PlacedCorners();
}

std::array<Vector3, 4> RectTransform::PlacedCorners() const {
  const Rect r = rect();
  const Matrix4x4 m = localToWorldMatrix();
  auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
  return {at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y)};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) {
  auto c = worldCorners();
  for (int i = 0; i < 4; ++i) corners[i] = c[static_cast<size_t>(i)];
}

Rect RectTransform::screenRect() {
  auto c = worldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& v : c) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) {
  SyncPose();
  const Matrix4x4 m = localToWorldMatrix();
  // Solve p = origin + u·ex + v·ey in screen x, y: the rectangle seen straight along z.
  const Vector2 origin{m[3][0], m[3][1]};
  const Vector2 ex{m[0][0], m[0][1]};
  const Vector2 ey{m[1][0], m[1][1]};
  const float det = ex.x * ey.y - ex.y * ey.x;
  if (std::fabs(det) < 1e-9f) return false;
  const Vector2 d = screenPoint - origin;
  local = {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
  Vector2 local;
  return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

}  // namespace rl
