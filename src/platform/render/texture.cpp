/*
 * Keeps an image as bytes in memory: writes outside it are dropped, reads outside return the
 * nearest edge pixel, and a write that lands raises the version.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {
uint8_t ToByte(float v) {
  // Clamped first, then rounded to the nearest byte: 0.5 becomes 128, and 1.7 becomes 255.
  return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
}  // namespace

Texture2D::Texture2D(int width, int height, std::string name_)
    : name(std::move(name_)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      rgba_(static_cast<size_t>(width_) * height_ * 4, 0) {}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  ++version_;
}

Color Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

}  // namespace rl
