/*
 * Compiles the stb image writer and the PNG-only reader privately into this unit and wraps them in
 * two functions that return false with a message in `error`.
 */
#include "platform/render/png.h"

#include <cerrno>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace rl {

bool WritePng(const std::string& path, const PixelBuffer& pixels, std::string& error) {
  // The size test keeps the writer from reading past the buffer: 2 × 3 pixels need exactly 24
  // bytes.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4) {
    error = "no pixels to write";
    return false;
  }
  // stb reports only failure, so errno is cleared first; otherwise an earlier call's error could
  // be given as the reason.
  errno = 0;
  if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4)) {
    error = "cannot write '" + path + "'" + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, PixelBuffer& out, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand grey, palette or RGB files to RGBA.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    error = "cannot read '" + path + "' as a PNG: " + stbi_failure_reason();
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace rl
