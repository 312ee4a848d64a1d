#include "platform/ui/canvas.h"

#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

namespace rl {

// [SECTION] scaler

float CanvasScaler::ScaleFor(Vector2 screenPx) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenPx.x <= 0.0f || screenPx.y <= 0.0f)
    return 1.0f;
  const float byWidth = screenPx.x / referenceResolution.x;
  const float byHeight = screenPx.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blend in log space so that halfway between a 2× and a 0.5× match is 1×.
  const float match = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(Mathf::LerpUnclamped(std::log2(byWidth), std::log2(byHeight), match));
}

// [SECTION] canvas

std::vector<Canvas*>& Canvas::Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

Canvas::~Canvas() {
  std::erase(Registry(), this);
}

void Canvas::OnEnable() {
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Canvas::OnDisable() {
  std::erase(Registry(), this);
}

CanvasScaler* Canvas::Scaler() const {
  if (const RectTransform* rt = rectTransform()) return rt->OwnScaler();
  return GetComponent<CanvasScaler>();
}

float Canvas::ScaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1.0f;
  if (auto* scaler = Scaler(); scaler && scaler->enabled())
    return scaler->ScaleFor({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
  return scaleFactor > 0.0f ? scaleFactor : 1.0f;
}

Vector2 Canvas::canvasSize() const {
  const float s = ScaleFactor();
  return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (RectTransform::CanvasOn(*t)) return false;
  return true;
}

RectTransform* Canvas::rectTransform() const {
  return RectTransform::Of(transform());
}

void Canvas::DriveRoot(RectTransform& rt) const {
  const float s = ScaleFactor();
  const Vector2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  rt.anchorMin = rt.anchorMax = Vector2(0.0f);
  rt.pivot = Vector2(0.5f);
  rt.sizeDelta = screen / s;
  rt.anchoredPosition = screen * 0.5f;
  rt.localPosition = Vector3(screen * 0.5f, 0.0f);
  rt.localRotation = kIdentity;
  rt.localScale = Vector3(s, s, s);
  rt.writtenLocal_ = screen * 0.5f;
}

std::vector<Canvas*> Canvas::RootCanvases(bool includeWorldSpace) {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry()) {
    if (!c->isActiveAndEnabled() || c->gameObject().pendingDestroy() || !c->isRootCanvas()) continue;
    if (c->renderMode == RenderMode::WorldSpace && !includeWorldSpace) continue;
    out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->GetInstanceID() < b->GetInstanceID();
  });
  return out;
}

// [SECTION] the walk

struct CanvasUpdater {
  Canvas& root;
  std::vector<UiDrawItem>* out;  // null: lay out only
  /// The children still to visit, on one stack shared by the walk so it does not allocate.
  std::vector<Transform*>& pending;

  // `parentRect`: the rectangle of the parent as this walk laid it out, or null at the root.
  // Handing it down spares every rectangle the walk up its parents; only a Rebuild placing
  // something outside its own subtree could make it stale, and none does.
  void Visit(Transform& t, float alpha, bool blocks, const Rect* parentRect) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.pendingDestroy()) return;
    RectTransform* rt = RectTransform::Of(t);
    if (!rt) return;  // a plain transform cannot be placed on a canvas; nor can what lies below it
    // Most widgets carry no canvas, and then need no look-up.
    if (Canvas* nested = rt->Components().canvas ? rt->OwnCanvas() : nullptr;
        nested && nested != &root && !nested->enabled())
      return;
    // Groups fade and gate what is drawn and hit; laying out alone does not need them.
    if (auto* group = out ? rt->OwnGroup() : nullptr; group && group->enabled()) {
      alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
      blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    }
    if (parentRect)
      rt->SyncSelfIn(*parentRect);
    else
      rt->SyncSelf();
    // By index and looked up afresh: a Rebuild may add or remove components.
    for (size_t i = 0; i < rt->Components().elements.size(); ++i) {
      auto [component, element] = rt->Components().elements[i];
      if (component->isActiveAndEnabled()) element->Rebuild();
    }
    const Rect own = parentRect ? rt->RectIn(*parentRect) : rt->rect();
    if (out) {
      for (const RectTransform::DrawnGraphic& drawn : rt->Components().graphics) {
        Graphic* g = drawn.graphic;
        if (!g->enabled() || g->pendingDestroy()) continue;
        UiDrawItem item;
        item.graphic = g;
        item.image = drawn.image;
        item.text = drawn.text;
        item.canvas = &root;
        item.corners = rt->PlacedCorners(own);
        float x0 = item.corners[0].x, x1 = x0, y0 = item.corners[0].y, y1 = y0;
        for (const Vector3& v : item.corners) {
          x0 = std::min(x0, v.x);
          x1 = std::max(x1, v.x);
          y0 = std::min(y0, v.y);
          y1 = std::max(y1, v.y);
        }
        item.bounds = {x0, y0, x1 - x0, y1 - y0};
        Color col = g->tintedColor();
        col.a *= alpha;
        item.color = col;
        const Vector3 s = rt->lossyScale();
        item.pixelScale = {std::fabs(s.x), std::fabs(s.y)};
        item.blocksRaycasts = blocks;
        out->push_back(item);
      }
    }
    // A handler may change the hierarchy later; the walk itself runs no game code but Rebuild.
    // The children as they are now.
    const size_t begin = pending.size();
    pending.insert(pending.end(), t.children().begin(), t.children().end());
    const size_t end = pending.size();
    for (size_t i = begin; i < end; ++i) Visit(*pending[i], alpha, blocks, &own);
    pending.resize(begin);
  }
};

void Canvas::CollectDrawList(std::vector<UiDrawItem>& out) {
  if (!rectTransform()) {
    static bool warned = false;
    if (!warned)
      LogError("Canvas '" + gameObject().name + "' needs a RectTransform (GameObject::Create<RectTransform>)");
    warned = true;
    return;
  }
  std::vector<Transform*> pending;
  CanvasUpdater{*this, &out, pending}.Visit(transform(), 1.0f, true, nullptr);
}

void Canvas::ForceUpdateCanvases() {
  std::vector<Transform*> pending;
  for (Canvas* c : RootCanvases(true))
    if (c->rectTransform()) CanvasUpdater{*c, nullptr, pending}.Visit(c->transform(), 1.0f, true, nullptr);
}

std::vector<UiDrawItem> Canvas::ScreenDrawList() {
  std::vector<UiDrawItem> out;
  for (Canvas* c : RootCanvases(false)) c->CollectDrawList(out);
  return out;
}

namespace {

/// Whether p lies on the drawn quad (a parallelogram: scale and rotation keep the edges
/// parallel), edges included.
bool QuadContains(const std::array<Vector3, 4>& corners, Vector2 p) {
  const Vector2 origin{corners[0].x, corners[0].y};
  const Vector2 ex = Vector2(corners[3].x, corners[3].y) - origin;  // along the rectangle's x
  const Vector2 ey = Vector2(corners[1].x, corners[1].y) - origin;  // along its y
  const float det = ex.x * ey.y - ex.y * ey.x;
  if (std::fabs(det) < 1e-9f) return false;
  const Vector2 d = p - origin;
  const float a = (d.x * ey.y - d.y * ey.x) / det;
  const float b = (ex.x * d.y - ex.y * d.x) / det;
  constexpr float kEdge = 1e-6f;
  return a >= -kEdge && a <= 1.0f + kEdge && b >= -kEdge && b <= 1.0f + kEdge;
}

}  // namespace

std::vector<Graphic*> Canvas::RaycastAll(Vector2 screenPoint) {
  std::vector<UiDrawItem> items = ScreenDrawList();
  std::vector<Graphic*> hits;
  for (size_t i = items.size(); i-- > 0;) {
    const UiDrawItem& item = items[i];
    if (!item.graphic->raycastTarget || !item.blocksRaycasts) continue;
    if (QuadContains(item.corners, screenPoint)) hits.push_back(item.graphic);
  }
  return hits;
}

Graphic* Canvas::RaycastTop(Vector2 screenPoint) {
  std::vector<Graphic*> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace rl
