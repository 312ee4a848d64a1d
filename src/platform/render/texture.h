// Texture2D: RGBA pixels drawn by our own code (road, finish checker, UI sprites), uploaded by the
// renderer when first drawn and again whenever `version` changes.
#pragma once

#include "platform/scene/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rl {

class Texture2D {
 public:
  Texture2D(int width, int height, std::string name = "");

  std::string name;
  /// Repeat (tiled road) or clamp (sprites) at the edges.
  bool repeat = false;
  /// Linear filtering with mipmaps; false keeps hard pixel edges (checkers).
  bool smooth = true;

  int width() const { return width_; }
  int height() const { return height_; }
  /// Rows from the bottom (texture coordinates run up).
  const std::vector<uint8_t>& pixels() const { return rgba_; }
  /// Bumped by every change, so the renderer knows to upload again.
  uint64_t version() const { return version_; }

  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  /// Every pixel from `shade(u, v)` with u, v the pixel centre in 0..1.
  template <class F>
  void Fill(F shade) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        SetPixel(x, y,
                 shade((static_cast<float>(x) + 0.5f) / static_cast<float>(width_),
                       (static_cast<float>(y) + 0.5f) / static_cast<float>(height_)));
  }

 private:
  int width_, height_;
  std::vector<uint8_t> rgba_;
  uint64_t version_ = 1;
};

}  // namespace rl
