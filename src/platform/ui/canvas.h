// Canvas: the root of a widget tree drawn over the world, with its scaler and the walk that lays
// the tree out, lists what to draw and finds what the pointer hits.
//
// Draw order: root canvases by sortingOrder, then by creation; inside a canvas, depth first in
// hierarchy order (a parent under its children, later siblings on top). The pointer hits the
// topmost raycast target in that order. Inactive objects, disabled graphics and disabled
// canvases are neither drawn nor hit.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/ui/ui_types.h"

#include <array>
#include <vector>

namespace rl {

class Canvas;
class CanvasScaler;
class Graphic;
class Image;
class RectTransform;
class Text;

/// A component the canvas walk calls before laying out the children of its object (layout
/// groups place their children, sliders size their fill).
class ICanvasElement {
 public:
  virtual ~ICanvasElement() = default;
  virtual void Rebuild() = 0;
};

/// One graphic to draw, in draw order.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  /// Set by kind: the renderer reads the sprite, fill and type of an image, or the runs
  /// (Text::runs), font, size, alignment and overflow of a text. Other graphics only take hits.
  const Image* image = nullptr;
  const Text* text = nullptr;
  Canvas* canvas = nullptr;  // its root canvas
  /// Lower-left, upper-left, upper-right, lower-right: screen pixels on screen canvases (origin
  /// lower-left, y up, z to be ignored), world metres on world-space canvases.
  std::array<Vector3, 4> corners{};
  /// Axis-aligned bounds of the corners' x and y.
  Rect bounds;
  /// The graphic's colour × its button tint × the alpha of the canvas groups above it.
  Color color;
  /// Pixels (or metres) per canvas unit along the graphic's own x and y: font pixels are
  /// fontSize × pixelScale.y.
  Vector2 pixelScale{1.0f, 1.0f};
  /// False when a canvas group above it lets the pointer through.
  bool blocksRaycasts = true;
};

// Final so that a search for it can test the exact type.
class Canvas final : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// Root canvases draw by this order, lowest first; equal orders in creation order.
  int sortingOrder = 0;
  /// Canvas units to screen pixels when the canvas has no CanvasScaler.
  float scaleFactor = 1.0f;

  /// Canvas units to screen pixels now (the scaler's answer for the current screen).
  float ScaleFactor() const;
  /// The screen in canvas units (screen pixels ÷ ScaleFactor).
  Vector2 canvasSize() const;
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;

  /// Appends this canvas's graphics in draw order (lays the tree out first). Root canvases only.
  void CollectDrawList(std::vector<UiDrawItem>& out);

  /// Lays out every root canvas: roots follow the screen, layout groups place their children,
  /// every rectangle's position is brought in line.
  static void ForceUpdateCanvases();
  /// Enabled root canvases in draw order; world-space ones only when asked.
  static std::vector<Canvas*> RootCanvases(bool includeWorldSpace = false);
  /// Every graphic of the screen canvases, in draw order (what the renderer draws over the world).
  static std::vector<UiDrawItem> ScreenDrawList();
  /// Raycast targets under a screen point on the screen canvases, topmost first.
  static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
  /// The topmost raycast target under a screen point, or null.
  static Graphic* RaycastTop(Vector2 screenPoint);

  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;

 private:
  friend class RectTransform;
  friend struct CanvasUpdater;
  /// A root overlay canvas's rectangle covers the screen at the scale factor.
  void DriveRoot(RectTransform& rt) const;
  /// The scaler on this object, as GetComponent finds it.
  CanvasScaler* Scaler() const;
  static std::vector<Canvas*>& Registry();
};

/// Scales a canvas with the screen so a layout made for one resolution fits others.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  /// Canvas units to pixels in ConstantPixelSize mode.
  float scaleFactor = 1.0f;
  /// The resolution the layout is made for, in pixels (width, height).
  Vector2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 scales by width, 1 by height, between them a blend in log space.
  float matchWidthOrHeight = 0.0f;

  /// Canvas units to pixels for a screen of `screenPx` pixels.
  float ScaleFor(Vector2 screenPx) const;
};

/// Fades and gates a whole subtree.
class CanvasGroup : public Component {
 public:
  /// Multiplies the alpha of every graphic below.
  float alpha = 1.0f;
  /// False makes every control below non-interactable.
  bool interactable = true;
  /// False lets the pointer pass through every graphic below.
  bool blocksRaycasts = true;
  /// True: groups above this one have no effect below it.
  bool ignoreParentGroups = false;
};

}  // namespace rl
