/*
 * Keeps two string-keyed caches, one of laid-out blocks and one of textures for their pieces.
 * LayOut shapes and places the text, then Piece rasterises each placed piece with the same runs.
 * Both stamp what they return with the frame number, which decides what is dropped: new textures
 * are held to a memory budget, and Collect clears whatever has long gone unused. Creating and
 * deleting textures needs the GL context current, in the destructor too.
 */
#include "platform/render/text_cache.h"

#include "platform/device/arabic_shaper.h"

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
    // One presentation form anywhere marks the whole string as shaped, even if plain letters came
    // before it.
    if (c == 0xEF && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0xAD &&
        static_cast<unsigned char>(s[i + 1]) <= 0xBB)
      return false;
  }
  return letters;
}

void AppendStyle(std::string& key, const TextStyle& style) {
  // The key takes the drawn size rather than the requested one, so sizes that are drawn alike
  // share an entry.
  key += style.font + "|" + std::to_string(FontLibrary::DrawnSize(style.pixelSize)) + (style.bold ? "b" : "") +
         (style.italic ? "i" : "") + "|";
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
    // The length in front keeps run boundaries unambiguous, since the text itself may contain the
    // separator: "a|b" is stored as 3:a|b.
    key += std::to_string(run.text.size()) + ":" + run.text;
  }
  auto it = blocks_.find(key);
  if (it == blocks_.end()) {
    // Only a copy is shaped. Its runs keep their order and styles, so the caller can go on passing
    // the original runs to Piece and Metrics, which look up styles by run index.
    std::vector<LayoutRun> shown = runs;
    for (LayoutRun& run : shown) run.text = DisplayText(run.text);
    it = blocks_.emplace(std::move(key), CachedBlock{LayOutText(shown, options, fonts_)}).first;
  }
  it->second.lastUsed = frame;
  // Map nodes do not move, so the reference holds until Collect drops the block.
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
    // Stamped before insertion because KeepWithinBudget drops only entries older than `frame`;
    // without it the new entry could be released before it is returned.
    e.lastUsed = frame;
    auto* font = static_cast<TTF_Font*>(fonts_.Font(style, piece.face));
    SDL_Surface* rendered = font && !piece.text.empty()
                                ? TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255})
                                : nullptr;
    // In ARGB8888 the alpha is the top byte of each 32-bit pixel, which the shift by 24 below
    // relies on.
    SDL_Surface* s = rendered && rendered->format->format != SDL_PIXELFORMAT_ARGB8888
                         ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0)
                         : rendered;
    if (s) {
      e.width = s->w;
      e.height = s->h;
      // The text is white throughout: only its coverage is kept, a quarter of the pixels' size,
      // and the texture reads back as white with that alpha.
      std::vector<uint8_t> coverage(static_cast<size_t>(s->w) * s->h);
      for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) coverage[static_cast<size_t>(y) * s->w + x] = static_cast<uint8_t>(row[x] >> 24);
      }
      glGenTextures(1, &e.texture);
      glBindTexture(GL_TEXTURE_2D, e.texture);
      // The coverage rows are packed without padding. With the default alignment of 4, a row 5
      // pixels wide would be read as 8 bytes.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, s->w, s->h, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
      const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    // `s` is either the converted copy or `rendered` itself, so the comparison prevents a double
    // free.
    if (s && s != rendered) SDL_FreeSurface(s);
    if (rendered) SDL_FreeSurface(rendered);
    // A piece that cannot be drawn is stored as well, at zero bytes, so it is not tried again on
    // every frame.
    textureBytes_ += static_cast<size_t>(e.width) * e.height;
    it = entries_.emplace(std::move(key), e).first;
    KeepWithinBudget(frame);
  }
  it->second.lastUsed = frame;
  return it->second;
}

// Subtracts exactly what Piece added for the entry, which keeps textureBytes_ in step with the
// map. The iterator is invalid afterwards.
void TextCache::Release(std::map<std::string, Entry>::iterator it) {
  if (it->second.texture) glDeleteTextures(1, &it->second.texture);
  textureBytes_ -= static_cast<size_t>(it->second.width) * it->second.height;
  entries_.erase(it);
}

void TextCache::KeepWithinBudget(uint64_t frame) {
  if (textureBytes_ <= kTextureBudget) return;
  // Iterators can be collected and sorted because erasing one map entry leaves the others valid.
  // If this frame's pieces alone exceed the budget, the total stays above it.
  std::vector<std::map<std::string, Entry>::iterator> old;
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second.lastUsed < frame) old.push_back(it);
  std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
  for (auto it : old) {
    if (textureBytes_ <= kTextureBudget) break;
    Release(it);
  }
}

void TextCache::Collect(uint64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The successor is taken first, since Release may erase the current entry.
    auto next = std::next(it);
    // The difference is unsigned, so frame numbers must not run backwards: a stamp later than
    // `frame` would wrap to a huge age and drop the entry.
    if (frame - it->second.lastUsed > 300) Release(it);
    it = next;
  }
  std::erase_if(blocks_, [frame](const auto& entry) { return frame - entry.second.lastUsed > 300; });
  fonts_.Collect();
}

}  // namespace rl
