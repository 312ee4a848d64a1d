// Small value types the UI toolkit shares: rectangles, paddings, alignments and listener lists.
#pragma once

#include "platform/scene/math.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace rl {

/// An axis-aligned rectangle: x, y its lower-left corner, y up.
struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  /// Edges included.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

/// Insets in whole canvas units, as layout paddings are given.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

/// Where content sits in its box: text alignment and layout child alignment.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
/// 0 top, 0.5 middle, 1 bottom (measured downwards from the top edge).
inline float VerticalFractionFromTop(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

/// A list of listeners, as widgets expose them (`button->onClick.AddListener(...)`).
/// Listeners added while it is invoked take effect from the next invocation.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& fn : copy)
      if (fn) fn(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace rl
