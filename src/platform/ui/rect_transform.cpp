/*
 * Computes rectangles from anchors, pivot and sizeDelta, and keeps localPosition in step with
 * anchoredPosition. Sizes are worked out on demand by climbing the parent rectangles, up to an
 * overlay canvas or a parent that has no rectangle. Positions are written by the Sync methods,
 * parents first, which is why world and screen queries call SyncPose before they read the matrix.
 * Component and parent look-ups are cached per object and checked by instance id.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

#include <cmath>

namespace rl {

// [SECTION] cached look-ups

const RectTransform::ComponentCache& RectTransform::RefreshComponents() const {
  const auto& list = gameObject().components();
  ComponentCache& cache = components_;
  const uint64_t epoch = World::lookupEpoch();
  // Ids are compared in list order, so an added, removed, replaced or reordered component forces a
  // rebuild; an unchanged list just takes the new epoch.
  bool same = cache.ids.size() == list.size();
  for (size_t i = 0; same && i < list.size(); ++i) same = cache.ids[i] == list[i]->GetInstanceID();
  if (same) {
    cache.epoch = epoch;
    return cache;
  }
  cache = {};
  cache.epoch = epoch;
  for (const auto& c : list) {
    Component* raw = c.get();
    cache.ids.push_back(raw->GetInstanceID());
    if (!cache.canvas) cache.canvas = dynamic_cast<Canvas*>(raw);
    if (!cache.scaler) cache.scaler = dynamic_cast<CanvasScaler*>(raw);
    if (!cache.group) cache.group = dynamic_cast<CanvasGroup*>(raw);
    if (auto* element = dynamic_cast<ICanvasElement*>(raw)) cache.elements.emplace_back(raw, element);
    if (auto* g = dynamic_cast<Graphic*>(raw))
      cache.graphics.push_back({g, dynamic_cast<const Image*>(g), dynamic_cast<const Text*>(g)});
  }
  return cache;
}

namespace {

// GetComponent skips components being destroyed; the cache keeps the first of each type, so
// only when that one is on its way out is the list searched.
template <class T>
T* Live(T* cached, const GameObject& go) {
  return cached && cached->pendingDestroy() ? go.GetComponent<T>() : cached;
}

}  // namespace

Canvas* RectTransform::OwnCanvas() const {
  return Live(Components().canvas, gameObject());
}

CanvasGroup* RectTransform::OwnGroup() const {
  return Live(Components().group, gameObject());
}

CanvasScaler* RectTransform::OwnScaler() const {
  return Live(Components().scaler, gameObject());
}

Canvas* RectTransform::CanvasOn(const Transform& t) {
  if (const RectTransform* rt = Of(&t)) return rt->OwnCanvas();
  // Every plain parent of every canvas is asked each frame (a world-space label rides on a car
  // of many components): Canvas being final, its exact type is far cheaper to test than a cast.
  for (const auto& c : t.gameObject().components())
    if (typeid(*c) == typeid(Canvas) && !c->pendingDestroy()) return static_cast<Canvas*>(c.get());
  return nullptr;
}

CanvasGroup* RectTransform::GroupOn(const Transform& t) {
  if (const RectTransform* rt = Of(&t)) return rt->OwnGroup();
  return t.gameObject().GetComponent<CanvasGroup>();
}

RectTransform* RectTransform::ParentRect() const {
  Transform* p = parent();
  if (!p) return nullptr;
  // The id is compared as well as the address, because a new parent may be allocated where a
  // destroyed one stood.
  if (p != cachedParent_ || p->GetInstanceID() != cachedParentId_) {
    cachedParent_ = p;
    cachedParentId_ = p->GetInstanceID();
    parentRect_ = Of(*p);
  }
  return parentRect_;
}

// [SECTION] rectangle

Canvas* RectTransform::DrivingCanvas() const {
  // An overlay canvas nested under another rectangle is not driven by the screen; it is sized by
  // its anchors like an ordinary child.
  if (ParentRect()) return nullptr;
  Canvas* c = OwnCanvas();
  return c && c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay ? c : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // The climb goes on past the first canvas, and each later find overwrites the earlier one, which
  // leaves the outermost.
  for (const Transform* t = this; t; t = t->parent())
    if (Canvas* c = CanvasOn(*t)) found = c;
  return found;
}

Rect RectTransform::parentRect() const {
  if (const RectTransform* p = ParentRect()) return p->rect();
  // Without a parent rectangle the anchors span nothing, so the size comes out as sizeDelta alone.
  return {};
}

Rect RectTransform::rect() const {
  if (Canvas* c = DrivingCanvas()) return RectOfSize(c->canvasSize());
  return RectIn(parentRect());
}

Rect RectTransform::RectIn(const Rect& parent) const {
  // A parent width of 200 with anchors at 0.25 and 0.75 and a sizeDelta of 10 gives 200 × 0.5 + 10
  // = 110.
  return RectOfSize(parent.size() * (anchorMax - anchorMin) + sizeDelta);
}

// The pivot is the local origin: a width of 100 with pivot.x 0.25 spans -25 to 75.
Rect RectTransform::RectOfSize(Vector2 size) const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

// Moves the lower-left corner and leaves the upper-right one in place. With pivot.x 0.5, raising
// the offset by 10 narrows the rectangle by 10 and shifts its pivot by 5, so the right edge moves
// 5 - 5 = 0.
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

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  anchorMin[i] = anchor;
  anchorMax[i] = anchor;
  sizeDelta[i] = size;
  // The pivot is placed relative to the chosen edge: size 40, pivot 0.5 and inset 10 give 10 + 20
  // = 30 from the left, but -10 - 20 = -30 from the right.
  anchoredPosition[i] = fromEnd ? -inset - size * (1.0f - pivot[i]) : inset + size * pivot[i];
}

void RectTransform::SyncSelf() {
  if (Canvas* c = DrivingCanvas()) {
    c->DriveRoot(*this);
    return;
  }
  SyncSelfIn(parentRect());
}

void RectTransform::SyncSelfIn(const Rect& p) {
  // The point anchoredPosition is measured from, in the parent's local units: the pivot's share of
  // the way between the anchors. In a parent spanning -50 to 50, anchors 0 and 1 with pivot 0.5
  // give 0.
  const Vector2 reference = p.min() + p.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
  const Vector2 local{localPosition.x, localPosition.y};
  // Someone moved the object by its position since the last layout: follow them.
  if (local != writtenLocal_) anchoredPosition = local - reference;
  const Vector2 placed = reference + anchoredPosition;
  localPosition.x = placed.x;
  localPosition.y = placed.y;
  // Kept exactly as written, so that the next pass can tell an outside move from its own placement
  // by plain comparison.
  writtenLocal_ = placed;
}

void RectTransform::SyncPose() {
  // Parents are placed first because this object's world matrix is built from their positions.
  if (RectTransform* p = ParentRect()) p->SyncPose();
  SyncSelf();
}

std::array<Vector3, 4> RectTransform::worldCorners() {
  SyncPose();
  return PlacedCorners(rect());
}

std::array<Vector3, 4> RectTransform::PlacedCorners(const Rect& r) const {
  const Matrix4x4 m = localToWorldMatrix();
  auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
  return {at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y)};
}

Rect RectTransform::screenRect() {
  auto c = worldCorners();
  // Taking the extremes of all four corners gives a rotated rectangle its upright bounding box.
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
  // Near zero, the rectangle is edge-on or scaled flat and the equations have no single solution;
  // local is left untouched.
  if (std::fabs(det) < 1e-9f) return false;
  const Vector2 d = screenPoint - origin;
  // Cramer's rule: ex = (2, 0), ey = (0, 2) and d = (10, 6) give det = 4 and local = (5, 3).
  local = {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
  Vector2 local;
  return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

}  // namespace rl
