#include "platform/render/text_cache.h"

#include "platform/device/arabic_shaper.h"
#include "platform/render/gpu_cache.h"
#include "platform/scene/log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

namespace rl {

namespace {
constexpr const char* kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                     "/usr/share/fonts/dejavu"};

std::string FontFile(const std::string& family, bool bold, bool italic) {
  std::string suffix = bold && italic ? "-BoldOblique" : bold ? "-Bold" : italic ? "-Oblique" : "";
  for (const std::string& name :
       {family + suffix, family, std::string("DejaVuSans") + suffix, std::string("DejaVuSans")})
    for (const char* dir : kFontDirs) {
      std::string path = std::string(dir) + "/" + name + ".ttf";
      if (std::filesystem::exists(path)) return path;
    }
  return {};
}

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

std::string Key(const TextCache::Request& r) {
  return r.font + "|" + std::to_string(r.pixelSize) + "|" + (r.bold ? "b" : "") + (r.italic ? "i" : "") + "|" +
         std::to_string(r.wrapWidth) + "|" + std::to_string(r.align) + "|" + r.text;
}
}  // namespace

std::string TextCache::DisplayText(const std::string& text) {
  return NeedsShaping(text) ? ShapeArabic(text) : text;
}

TextCache::TextCache() {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    LogError(std::string("text: cannot start the font renderer: ") + TTF_GetError());
    return;
  }
  ok_ = !FontFile("DejaVuSans", false, false).empty();
  if (!ok_) LogError("text: DejaVu Sans is not installed (fonts-dejavu-core); labels stay blank");
}

TextCache::~TextCache() {
  for (auto& [k, e] : entries_)
    if (e.texture) glDeleteTextures(1, &e.texture);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
  TTF_Quit();
}

void* TextCache::Font(const Request& r) {
  std::string path = FontFile(r.font, r.bold, r.italic);
  if (path.empty()) return nullptr;
  int px = std::clamp(r.pixelSize, 1, 512);
  std::string key = path + "|" + std::to_string(px);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  void* f = TTF_OpenFont(path.c_str(), px);
  fonts_[key] = f;
  return f;
}

void* TextCache::Rasterise(const Request& r) {
  if (!ok_ || r.text.empty()) return nullptr;
  auto* font = static_cast<TTF_Font*>(Font(r));
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, r.align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                : r.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_LEFT);
  std::string shown = DisplayText(r.text);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(0, r.wrapWidth)));
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return rgba;
}

void TextCache::Measure(const Request& r, int& width, int& height) {
  width = height = 0;
  auto it = entries_.find(Key(r));
  if (it != entries_.end()) {
    width = it->second.width;
    height = it->second.height;
    return;
  }
  if (auto* s = static_cast<SDL_Surface*>(Rasterise(r))) {
    width = s->w;
    height = s->h;
    SDL_FreeSurface(s);
  }
}

const TextCache::Entry& TextCache::Get(const Request& r, uint64_t frame) {
  std::string key = Key(r);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry e;
    if (auto* s = static_cast<SDL_Surface*>(Rasterise(r))) {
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
}

}  // namespace rl
