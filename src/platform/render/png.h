// PNG files of pixel buffers (screenshots, generated textures for inspection).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rl {

/// RGBA8 pixels, rows from the top; `width` × `height` × 4 bytes.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  /// The pixel at (x, y) counted from the top-left corner, as four bytes.
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Writes `pixels` as a PNG; false with `error` set when the file cannot be written.
bool WritePng(const std::string& path, const PixelBuffer& pixels, std::string& error);
/// Reads a PNG back as RGBA8; false with `error` set when it is not a readable PNG.
bool ReadPng(const std::string& path, PixelBuffer& out, std::string& error);

}  // namespace rl
