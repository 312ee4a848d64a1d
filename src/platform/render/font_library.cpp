/*
 * Turns a text style into an ordered chain of installed font files and answers measuring questions
 * from the fonts in it. The queries go through `Font`, which finds or builds the chain and opens a
 * face on its first use. Opened fonts are shared between chains through one map, which owns them
 * and closes them. `Collect` drops chains that have gone unused and then the fonts no chain holds
 * any more, so font pointers and chain references must not be kept across it.
 */
#include "platform/render/font_library.h"

#include "platform/scene/log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <system_error>

namespace rl {

namespace {

// A null file name means the family has no file for that style; the lookup then takes a nearer one
// and asks for the rest to be synthesised.
struct Family {
  const char* name;
  const char* regular;
  const char* bold;
  const char* italic;
  const char* boldItalic;
  int index;  // the face inside a collection file
};

constexpr Family kFamilies[] = {
    {"DejaVuSans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf", 0},
    {"NotoSansCJKjp", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", nullptr, nullptr, 0},
    {"NotoSansCJKkr", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", nullptr, nullptr, 1},
    {"NotoSansCJKsc", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", nullptr, nullptr, 2},
    {"NotoSansCJKtc", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", nullptr, nullptr, 3},
    {"NotoSansThai", "NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", nullptr, nullptr, 0},
    {"NotoSansHebrew", "NotoSansHebrew-Regular.ttf", "NotoSansHebrew-Bold.ttf", nullptr, nullptr, 0},
};

// After a label's own family, the families that draw what it lacks, in this order.
constexpr const char* kFallbacks[] = {"DejaVuSans", "NotoSansCJKjp", "NotoSansThai", "NotoSansHebrew"};

// Debian and Ubuntu first (fonts-dejavu-core, fonts-noto-core, fonts-noto-cjk), then the folders
// other distributions and local installs use.
constexpr const char* kFontDirs[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/opentype/noto",
    "/usr/share/fonts/TTF",
    "/usr/share/fonts/OTF",
    "/usr/share/fonts/noto",
    "/usr/share/fonts/noto-cjk",
    "/usr/share/fonts/dejavu",
    "/usr/share/fonts/dejavu-sans-fonts",
    "/usr/share/fonts/google-noto",
    "/usr/share/fonts/google-noto-cjk",
    "/usr/local/share/fonts",
};

// The first folder holding the file wins, and subfolders are not searched. Passing the error code
// makes an unreadable or absent folder count as a miss instead of throwing.
std::optional<std::filesystem::path> Installed(const std::string& file) {
  std::error_code error;
  for (const char* dir : kFontDirs) {
    std::filesystem::path path = std::filesystem::path(dir) / file;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return std::nullopt;
}

/// The family's file for the style, or the nearest file it has with the missing style drawn by
/// the font renderer; nothing when the family is not installed.
std::optional<FontLibrary::FaceFile> FindInstalled(const std::string& family, bool bold, bool italic) {
  struct Candidate {
    std::string file;
    bool bold, italic;  // what the file itself brings
  };
  // Filled from the best match to the plainest, so the first installed file is the nearest one.
  // Bold italic tries bold italic, bold, italic, then regular.
  std::vector<Candidate> candidates;
  int index = 0;
  const auto* known =
      std::find_if(std::begin(kFamilies), std::end(kFamilies), [&](const Family& f) { return family == f.name; });
  if (known != std::end(kFamilies)) {
    index = known->index;
    auto add = [&](const char* file, bool b, bool i) {
      if (file) candidates.push_back({file, b, i});
    };
    if (bold && italic) add(known->boldItalic, true, true);
    if (bold) add(known->bold, true, false);
    if (italic) add(known->italic, false, true);
    add(known->regular, false, false);
  } else {
    // An unlisted family follows the DejaVu naming pattern and uses the first face of its file.
    if (bold && italic) candidates.push_back({family + "-BoldOblique.ttf", true, true});
    if (bold) candidates.push_back({family + "-Bold.ttf", true, false});
    if (italic) candidates.push_back({family + "-Oblique.ttf", false, true});
    candidates.push_back({family + ".ttf", false, false});
  }
  for (const Candidate& c : candidates)
    if (std::optional<std::filesystem::path> path = Installed(c.file))
      return FontLibrary::FaceFile{*path, index, bold && !c.bold, italic && !c.italic};
  return std::nullopt;
}

// Uses the clamped size, so bold requests at 600 and 900 pixels share the chain "DejaVuSans|512b".
std::string StyleKey(const TextStyle& style) {
  return style.font + "|" + std::to_string(FontLibrary::DrawnSize(style.pixelSize)) + (style.bold ? "b" : "") +
         (style.italic ? "i" : "");
}

}  // namespace

int FontLibrary::DrawnSize(int pixelSize) {
  return std::clamp(pixelSize, 1, kMaxPixelSize);
}

// If the font renderer does not start, the fonts are not looked up and `ok()` stays false.
FontLibrary::FontLibrary() {
  // The font renderer counts its starts, so each library starts and stops it once.
  initialised_ = TTF_Init() == 0;
  if (!initialised_) {
    LogError(std::string("text: cannot start the font renderer: ") + TTF_GetError());
    return;
  }
  ok_ = FindInstalled("DejaVuSans", false, false).has_value();
  if (!ok_) LogError("text: DejaVu Sans is not installed (fonts-dejavu-core); labels stay blank");
}

// Fonts have to be closed before the renderer is shut down. Entries that failed to open are null
// and skipped, and a failed start is not matched by a quit.
FontLibrary::~FontLibrary() {
  for (auto& [key, font] : opened_)
    if (font) TTF_CloseFont(static_cast<TTF_Font*>(font));
  if (initialised_) TTF_Quit();
}

std::optional<FontLibrary::FaceFile> FontLibrary::Find(const std::string& family, bool bold, bool italic) {
  if (std::optional<FaceFile> file = FindInstalled(family, bold, italic)) return file;
  return FindInstalled("DejaVuSans", bold, italic);
}

// The face index is part of the key because the CJK families share one file, and so are the
// synthetic styles because they are set on the font itself.
void* FontLibrary::Open(const FaceFile& file, int pixelSize) {
  const int px = DrawnSize(pixelSize);
  std::string key = file.path.string() + "|" + std::to_string(file.index) + "|" + std::to_string(px) +
                    (file.syntheticBold ? "b" : "") + (file.syntheticItalic ? "i" : "");
  auto it = opened_.find(key);
  if (it != opened_.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), px, file.index);
  if (!font) {
    LogError("text: cannot open " + file.path.string() + ": " + TTF_GetError());
  } else {
    TTF_SetFontStyle(font, (file.syntheticBold ? TTF_STYLE_BOLD : 0) | (file.syntheticItalic ? TTF_STYLE_ITALIC : 0));
  }
  // A failure is stored as null too, so the same file and size is neither tried nor logged again.
  opened_[key] = font;
  return font;
}

// The reference points into a map node, so adding other chains leaves it valid; `Collect` may
// erase it. A lookup also marks the chain as used, which is what keeps it through the next
// collection.
std::vector<FontLibrary::Face>& FontLibrary::Chain(const TextStyle& style) {
  std::string key = StyleKey(style);
  auto it = chains_.find(key);
  if (it != chains_.end()) {
    it->second.used = true;
    return it->second.faces;
  }

  std::vector<Face> chain;
  auto add = [&](const FaceFile& file) {
    // Compares path and face index, not path alone: a Korean label keeps face 1 of the CJK
    // collection and still gets the Japanese face 0 as a fallback.
    const bool used = std::any_of(chain.begin(), chain.end(), [&](const Face& f) {
      return f.file.path == file.path && f.file.index == file.index;
    });
    if (!used) chain.push_back({file});
  };
  // Calls the lookup that does not fall back to DejaVu Sans, since a missing family has to be
  // noticed here to be reported, once per name.
  if (std::optional<FaceFile> own = FindInstalled(style.font, style.bold, style.italic)) {
    add(*own);
  } else if (std::find(reportedMissing_.begin(), reportedMissing_.end(), style.font) == reportedMissing_.end()) {
    reportedMissing_.push_back(style.font);
    LogWarning("text: the font '" + style.font + "' is not installed (scripts/setup installs the game's fonts); " +
               "its labels are drawn with DejaVu Sans");
  }
  for (const char* fallback : kFallbacks)
    if (std::optional<FaceFile> file = FindInstalled(fallback, style.bold, style.italic)) add(*file);
  // With no font installed the chain gets one blank face marked as opened, so it is never empty
  // and `Font` returns null without trying an empty path.
  if (chain.empty()) chain.push_back({.file = {}, .opened = true});
  return chains_.emplace(std::move(key), StyleChain{std::move(chain)}).first->second.faces;
}

void* FontLibrary::Font(const TextStyle& style, int face) {
  std::vector<Face>& chain = Chain(style);
  if (face < 0 || static_cast<size_t>(face) >= chain.size()) return nullptr;
  Face& f = chain[static_cast<size_t>(face)];
  // The flag is separate from the pointer, so a face that could not be opened is not attempted
  // again on each query.
  if (!f.opened) {
    f.font = Open(f.file, style.pixelSize);
    f.opened = true;
  }
  return f.font;
}

int FontLibrary::FaceCount(const TextStyle& style) {
  return static_cast<int>(Chain(style).size());
}

bool FontLibrary::Provides(const TextStyle& style, int face, char32_t c) {
  auto* font = static_cast<TTF_Font*>(Font(style, face));
  return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
}

int FontLibrary::Width(const TextStyle& style, int face, std::string_view text) {
  auto* font = static_cast<TTF_Font*>(Font(style, face));
  int w = 0, h = 0;
  // The text is copied because SDL_ttf needs a terminated string, which a view does not promise. A
  // missing font, empty text or a failed measurement gives 0.
  if (!font || text.empty() || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
  return w;
}

FaceMetrics FontLibrary::Metrics(const TextStyle& style, int face) {
  auto* font = static_cast<TTF_Font*>(Font(style, face));
  if (!font) return {};
  // SDL_ttf reports the descent as a negative number below the baseline; it is negated into a
  // positive depth. Without a font the metrics keep their defaults.
  return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

void FontLibrary::Collect() {
  // A style lives through the first collection after its last use, which clears its flag, and is
  // removed by the second.
  std::erase_if(chains_, [](const auto& entry) { return !entry.second.used; });
  std::vector<void*> kept;
  for (auto& [key, chain] : chains_) {
    chain.used = false;
    for (const Face& f : chain.faces)
      if (f.font) kept.push_back(f.font);
  }
  std::erase_if(opened_, [&](const auto& entry) {
    // Null entries stay as a record of failed opens. A font still held by a remaining chain must
    // stay open, as its faces keep the raw pointer.
    if (!entry.second || std::find(kept.begin(), kept.end(), entry.second) != kept.end()) return false;
    TTF_CloseFont(static_cast<TTF_Font*>(entry.second));
    return true;
  });
}

}  // namespace rl
