// TextCache: labels rasterised with SDL2_ttf (DejaVu Sans) into textures, kept while they are drawn.
// Arabic lines go through the shaper first, so the font draws their joined forms left to right.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>

namespace rl {

class TextCache {
 public:
  struct Request {
    std::string text;
    std::string font = "DejaVuSans";
    int pixelSize = 14;
    bool bold = false;
    bool italic = false;
    /// Pixels before a line wraps; 0 wraps only at line breaks.
    int wrapWidth = 0;
    /// 0 left, 1 centre, 2 right: how wrapped lines line up.
    int align = 0;
  };
  struct Entry {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
  };

  TextCache();
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool ok() const { return ok_; }
  /// The label as a texture (rows from the top, white with coverage in alpha); an entry with no
  /// texture when the text is empty or cannot be drawn.
  const Entry& Get(const Request& r, uint64_t frame);
  /// The size the label would take, without keeping a texture (best-fit search).
  void Measure(const Request& r, int& width, int& height);
  /// Drops textures not drawn for a while.
  void Collect(uint64_t frame);

  /// The display form of a line: Arabic joined and in right-to-left order, anything else as is.
  static std::string DisplayText(const std::string& text);

 private:
  void* Font(const Request& r);       // TTF_Font
  void* Rasterise(const Request& r);  // SDL_Surface, RGBA32
  bool ok_ = false;
  std::map<std::string, void*> fonts_;
  std::map<std::string, Entry> entries_;
};

}  // namespace rl
