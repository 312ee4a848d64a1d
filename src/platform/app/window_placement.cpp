#include "platform/app/window_placement.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace rl {

namespace {

/// Smallest inside a remembered window may have, in screen coordinates.
constexpr int kMinWindowSide = 120;
/// Height of the strip along the window's top edge that must lie on a display, in screen coordinates.
constexpr int kTitleStrip = 40;
/// Larger than any display: anything bigger in the file is not a placement.
constexpr int kMaxCoordinate = 1 << 20;

long long Overlap(int a0, int a1, int b0, int b1) {
  return std::max(0LL, static_cast<long long>(std::min(a1, b1)) - std::max(a0, b0));
}

bool ReadInt(const nlohmann::json& object, const char* key, int& out) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return false;
  const auto value = it->get<long long>();
  if (value < -kMaxCoordinate || value > kMaxCoordinate) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

IntRect FitPortraitWindow(const IntRect& usable, int shapeWidth, int shapeHeight, const FrameInsets& frame) {
  const int roomW = std::max(1, usable.width - std::max(0, frame.left) - std::max(0, frame.right));
  const int roomH = std::max(1, usable.height - std::max(0, frame.top) - std::max(0, frame.bottom));
  const long long sw = std::max(1, shapeWidth), sh = std::max(1, shapeHeight);
  // Whole-number arithmetic, so a display of exactly the game's shape is filled to the pixel.
  long long height = roomH;
  long long width = height * sw / sh;
  if (width > roomW) {
    width = roomW;
    height = width * sh / sw;
  }
  const int w = static_cast<int>(std::max(1LL, width)), h = static_cast<int>(std::max(1LL, height));
  return {usable.x + std::max(0, frame.left) + (roomW - w) / 2, usable.y + std::max(0, frame.top) + (roomH - h) / 2,
          w, h};
}

bool PlacementFits(const IntRect& window, std::span<const IntRect> displays) {
  if (window.width < kMinWindowSide || window.height < kMinWindowSide) return false;
  for (const IntRect& d : displays) {
    // Taller or wider than the display cannot have been its own choice there.
    if (window.width > d.width || window.height > d.height) continue;
    const long long across = Overlap(window.x, window.x + window.width, d.x, d.x + d.width);
    const long long down = Overlap(window.y, window.y + kTitleStrip, d.y, d.y + d.height);
    if (across >= window.width / 2 && down >= kTitleStrip) return true;
  }
  return false;
}

IntRect LetterboxViewport(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  const float shape = static_cast<float>(height) / static_cast<float>(width);
  IntRect out{0, 0, width, height};
  if (shape < kWidestPicture) {
    out.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) / kWidestPicture)));
    out.x = (width - out.width) / 2;
  } else if (shape > kTallestPicture) {
    out.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * kTallestPicture)));
    out.y = (height - out.height) / 2;
  }
  return out;
}

std::optional<WindowPlacement> LoadWindowPlacement(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // A placement is a few numbers; a file far larger than that is something else.
  std::string text(4096, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (!in.eof()) return std::nullopt;
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  WindowPlacement p;
  if (!ReadInt(doc, "x", p.rect.x) || !ReadInt(doc, "y", p.rect.y) || !ReadInt(doc, "width", p.rect.width) ||
      !ReadInt(doc, "height", p.rect.height))
    return std::nullopt;
  if (p.rect.width <= 0 || p.rect.height <= 0) return std::nullopt;
  if (auto it = doc.find("fullscreen"); it != doc.end() && it->is_boolean()) p.fullscreen = it->get<bool>();
  return p;
}

bool SaveWindowPlacement(const std::filesystem::path& path, const WindowPlacement& placement, std::string& error) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const nlohmann::json doc{{"x", placement.rect.x},
                           {"y", placement.rect.y},
                           {"width", placement.rect.width},
                           {"height", placement.rect.height},
                           {"fullscreen", placement.fullscreen}};
  // Written beside and renamed over, so a crash mid-write never leaves half a file.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << doc.dump() << "\n";
    if (!out) {
      error = "cannot write " + temporary.string();
      return false;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    error = "cannot store " + path.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace rl
