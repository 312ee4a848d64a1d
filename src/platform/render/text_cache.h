// TextCache: labels laid out (lines, fonts per character) and their pieces rasterised with SDL2_ttf
// into textures, kept while they are drawn and within a budget of texture memory: a counter or a
// label zooming past the camera makes a new texture every frame. Unshaped Arabic goes through the shaper first, so the
// font draws its joined forms left to right.
#pragma once

#include "platform/render/font_library.h"
#include "platform/render/text_layout.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rl {

class TextCache {
 public:
  struct Entry {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
  };

  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool ok() const { return fonts_.ok(); }
  /// The runs (in the order they are written) laid out for display.
  const TextBlock& LayOut(const std::vector<LayoutRun>& runs, const LayoutOptions& options, uint64_t frame);
  /// A piece of a block laid out from `runs` as a texture (rows from the top, white with coverage in
  /// alpha); an entry with no texture when it cannot be drawn.
  const Entry& Piece(const std::vector<LayoutRun>& runs, const PlacedPiece& piece, uint64_t frame);
  /// The measures of the face a piece of `runs` is drawn with.
  FaceMetrics Metrics(const std::vector<LayoutRun>& runs, const PlacedPiece& piece);
  /// Drops textures, layouts and fonts not drawn for a while.
  void Collect(uint64_t frame);

  /// Texture bytes kept before the least recently drawn are dropped (never those of this frame).
  static constexpr size_t kTextureBudget = 4u << 20;
  size_t textureBytes() const { return textureBytes_; }

  /// The display form of a line: Arabic joined and in right-to-left order, anything else as is.
  static std::string DisplayText(const std::string& text);

 private:
  struct CachedBlock {
    TextBlock block;
    uint64_t lastUsed = 0;
  };
  void Release(std::map<std::string, Entry>::iterator it);
  void KeepWithinBudget(uint64_t frame);

  FontLibrary fonts_;
  size_t textureBytes_ = 0;
  std::map<std::string, Entry> entries_;
  std::map<std::string, CachedBlock> blocks_;
};

}  // namespace rl
