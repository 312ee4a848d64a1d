#include "platform/render/text_cache.h"

#include "platform/device/arabic_shaper.h"
#include "platform/render/gpu_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace rl {

namespace {

bool NeedsShaping(const std::string& s) {
  // Arabic letters are two-byte UTF-8 sequences led by 0xD8..0xDB, presentation forms three bytes
  // led by 0xEF 0xAD..0xBB. A line already in presentation forms has been shaped (the localized
  // lines are); shaping it again would put it back in logical order.
  bool letters = false;
  for (size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0xD8 && c <= 0xDB) letters = true;
    if (c == 0xEF && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0xAD &&
        static_cast<unsigned char>(s[i + 1]) <= 0xBB)
      return false;
  }
  return letters;
}

void AppendStyle(std::string& key, const TextStyle& style) {
  key += style.font + "|" + std::to_string(style.pixelSize) + (style.bold ? "b" : "") + (style.italic ? "i" : "") + "|";
}

}  // namespace

std::string TextCache::DisplayText(const std::string& text) {
  return NeedsShaping(text) ? ShapeArabic(text) : text;
}

TextCache::~TextCache() {
  for (auto& [k, e] : entries_)
    if (e.texture) glDeleteTextures(1, &e.texture);
}

const TextBlock& TextCache::LayOut(const std::vector<LayoutRun>& runs, const LayoutOptions& options, uint64_t frame) {
  std::string key = std::to_string(options.boxWidth) + "|" + (options.wrap ? "w" : "") + "|" +
                    std::to_string(options.lineSpacing) + "|" + std::to_string(options.align) + "|";
  for (const LayoutRun& run : runs) {
    AppendStyle(key, run.style);
    key += std::to_string(run.text.size()) + ":" + run.text;
  }
  auto it = blocks_.find(key);
  if (it == blocks_.end()) {
    std::vector<LayoutRun> shown = runs;
    for (LayoutRun& run : shown) run.text = DisplayText(run.text);
    it = blocks_.emplace(std::move(key), CachedBlock{LayOutText(shown, options, fonts_)}).first;
  }
  it->second.lastUsed = frame;
  return it->second.block;
}

FaceMetrics TextCache::Metrics(const std::vector<LayoutRun>& runs, const PlacedPiece& piece) {
  return fonts_.Metrics(runs[piece.run].style, piece.face);
}

const TextCache::Entry& TextCache::Piece(const std::vector<LayoutRun>& runs, const PlacedPiece& piece, uint64_t frame) {
  const TextStyle& style = runs[piece.run].style;
  std::string key = std::to_string(piece.face) + "|";
  AppendStyle(key, style);
  key += piece.text;
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry e;
    auto* font = static_cast<TTF_Font*>(fonts_.Font(style, piece.face));
    SDL_Surface* rendered = font && !piece.text.empty()
                                ? TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255})
                                : nullptr;
    SDL_Surface* s = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (s) {
      e.width = s->w;
      e.height = s->h;
      glGenTextures(1, &e.texture);
      // The surface's rows may be padded; copy them tight.
      std::vector<uint8_t> tight(static_cast<size_t>(s->w) * s->h * 4);
      for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4, &tight[static_cast<size_t>(y) * s->w * 4]);
      gl::UploadRgba(e.texture, s->w, s->h, tight.data(), false, false);
      glBindTexture(GL_TEXTURE_2D, e.texture);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      SDL_FreeSurface(s);
    }
    it = entries_.emplace(std::move(key), e).first;
  }
  it->second.lastUsed = frame;
  return it->second;
}

void TextCache::Collect(uint64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame - it->second.lastUsed > 300) {
      if (it->second.texture) glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(blocks_, [frame](const auto& entry) { return frame - entry.second.lastUsed > 300; });
}

}  // namespace rl
