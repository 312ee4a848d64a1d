// RectTransform: a widget's rectangle, placed by anchors on its parent's rectangle.
//
// Units are canvas units; on a screen canvas the world space of widgets is screen pixels (origin
// lower-left, y up), so world corners are screen positions. The anchors pick a region of the
// parent's rectangle (0..1 each way); the pivot is the point of this rectangle that
// anchoredPosition places, relative to the anchors' reference point. `localPosition` is kept in
// line with these fields whenever the toolkit lays out; writing localPosition (or the world
// position) directly moves anchoredPosition to match, as the common engine does.
#pragma once

#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_types.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

namespace rl {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class Graphic;
class ICanvasElement;
class Image;
class Text;

// Final so that Of() can test the exact type, which is much cheaper than a cast search.
class RectTransform final : public Transform {
 public:
  enum class Edge { Left, Right, Top, Bottom };

  /// Lower-left and upper-right anchors, as fractions of the parent's rectangle.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  /// The rectangle's own reference point, as a fraction of its size (0.5, 0.5 = centre).
  Vector2 pivot{0.5f, 0.5f};
  /// Pivot position relative to the anchors' reference point, in canvas units.
  Vector2 anchoredPosition{0.0f, 0.0f};
  /// Size minus the span the anchors take of the parent; equal to the size when the anchors meet.
  Vector2 sizeDelta{100.0f, 100.0f};

  /// The rectangle in local units relative to the pivot (x, y = lower-left corner).
  Rect rect() const;
  /// The parent's rectangle (zero at the origin when the parent is not a rectangle).
  Rect parentRect() const;
  /// Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot); }
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  /// Anchors this rectangle to one edge of its parent, `inset` from it, `size` long across it.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// World corners (screen pixels on screen canvases): lower-left, upper-left, upper-right,
  /// lower-right, with rotation and scale applied. Lays out this object's parents first.
  std::array<Vector3, 4> worldCorners();
  /// Axis-aligned bounds of the world corners (screen pixels on screen canvases).
  Rect screenRect();
  /// Whether a screen point lies on this rectangle as it is drawn (rotation and scale included).
  bool ContainsScreenPoint(Vector2 screenPoint);
  /// Where a world point falls in the rectangle's local units, projected along z; false when the
  /// rectangle is seen edge-on.
  bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local);

  /// The screen canvas (or world canvas) this rectangle belongs to: the outermost Canvas above it.
  Canvas* rootCanvas() const;
  /// Brings localPosition in line with the anchors, parents first.
  void SyncPose();

  /// `transform` as a rectangle, or null when the object has a plain Transform.
  static RectTransform* Of(Transform& transform) {
    return typeid(transform) == typeid(RectTransform) ? static_cast<RectTransform*>(&transform) : nullptr;
  }
  static const RectTransform* Of(const Transform* transform) {
    return transform && typeid(*transform) == typeid(RectTransform) ? static_cast<const RectTransform*>(transform)
                                                                    : nullptr;
  }
  /// The first Canvas, CanvasGroup of an object, as GetComponent finds them; `t` may be a plain
  /// Transform (then they are searched for).
  static Canvas* CanvasOn(const Transform& t);
  static CanvasGroup* GroupOn(const Transform& t);

 private:
  friend class Canvas;
  friend struct CanvasUpdater;

  struct DrawnGraphic {
    Graphic* graphic;
    const Image* image;
    const Text* text;
  };
  /// What the canvas walk reads of this object's components, found by type once and kept while
  /// the object's component list stays the same (instance ids are never reused). Entries may
  /// since have been destroyed or disabled: users check that as they read them.
  struct ComponentCache {
    uint64_t epoch = ~uint64_t{0};  // the world's lookup epoch when `ids` last matched the list
    std::vector<uint64_t> ids;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    CanvasGroup* group = nullptr;
    std::vector<std::pair<Component*, ICanvasElement*>> elements;
    std::vector<DrawnGraphic> graphics;
  };
  const ComponentCache& Components() const {
    // Adding or destroying a component moves the epoch; a destroyed one leaves the list later,
    // which the size shows.
    if (components_.epoch == World::lookupEpoch() && components_.ids.size() == gameObject().components().size())
      return components_;
    return RefreshComponents();
  }
  const ComponentCache& RefreshComponents() const;
  /// The first Canvas, CanvasGroup, CanvasScaler of this object, as GetComponent finds them.
  Canvas* OwnCanvas() const;
  CanvasGroup* OwnGroup() const;
  CanvasScaler* OwnScaler() const;
  /// The parent as a rectangle, or null; remembered while the parent stays the same object.
  RectTransform* ParentRect() const;

  /// Brings this localPosition in line, assuming the parent is already.
  void SyncSelf();
  /// The same inside a parent whose rectangle is `parentRect`, as the canvas walk knows it.
  void SyncSelfIn(const Rect& parentRect);
  /// The rectangle inside a parent rectangle, and the one of a given size around the pivot.
  Rect RectIn(const Rect& parentRect) const;
  Rect RectOfSize(Vector2 size) const;
  /// World corners of `r` (this rectangle) as the pose stands (the canvas walk has placed the
  /// parents already).
  std::array<Vector3, 4> PlacedCorners(const Rect& r) const;
  /// The overlay canvas driving this root rectangle, or null.
  Canvas* DrivingCanvas() const;
  Vector2 writtenLocal_{0.0f, 0.0f};  // localPosition.xy as last laid out, to notice outside writes
  mutable ComponentCache components_;
  mutable const Transform* cachedParent_ = nullptr;
  mutable uint64_t cachedParentId_ = 0;
  mutable RectTransform* parentRect_ = nullptr;
};

}  // namespace rl
