// Graphic: a drawable widget (Image, Text) with a colour and a raycast-target switch; Image and
// the Sprite handle it draws.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

#include <memory>
#include <string>

namespace rl {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  /// Base colour with alpha, as the game sets and tweens it.
  Color color = Color::White();
  /// False lets the pointer pass through to what lies below.
  bool raycastTarget = true;
  /// Multiplier set by a control's colour-tint transition; white when none applies.
  Color tint = Color::White();

  RectTransform* rectTransform() const;
  /// The outermost canvas above this graphic, or null.
  Canvas* canvas() const;
  /// color × tint.
  Color tintedColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

/// A picture by name: the renderer finds its pixels through Resources under `name`.
struct Sprite {
  std::string name;
  /// Natural size in pixels, 0 when unknown.
  Vector2 sizePx{0.0f, 0.0f};
  /// Sliced drawing: left, bottom, right, top borders in pixels.
  Vector4 border{0.0f, 0.0f, 0.0f, 0.0f};

  explicit operator bool() const { return !name.empty(); }
  friend bool operator==(const Sprite& a, const Sprite& b) { return a.name == b.name; }

  /// The sprite registered as a Resources asset under `path`; an empty sprite when there is none.
  static Sprite Load(const std::string& path);
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// Where filling starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
  /// 1 right, 2 top, 3 left; Radial90 and Radial180 by corner or edge in the same turn.
  int fillOrigin = 0;
  /// Share of the image shown by Filled drawing; read through fill() (clamped to 0..1).
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;

  /// fillAmount clamped to 0..1, as it is drawn and reported.
  float fill() const { return Mathf::Clamp01(fillAmount); }
};

}  // namespace rl
