// FontLibrary: the installed fonts by family name, opened with SDL2_ttf at a pixel size, each
// family followed by the fallbacks that draw the scripts it lacks. A fallback is opened only when a
// label asks it for a character: the CJK collection alone costs megabytes per size.
//
// Families: "DejaVuSans" (Latin, Greek, Cyrillic, Arabic; always the last resort),
// "NotoSansCJKjp", "NotoSansCJKkr", "NotoSansCJKsc", "NotoSansCJKtc" (one collection file, a face
// per region), "NotoSansThai", "NotoSansHebrew"; any other name is looked for as "<name>.ttf". Files
// are searched in the usual font folders of Debian and other distributions; a family that is not
// installed is drawn with DejaVu Sans, said once in the log.
#pragma once

#include "platform/render/text_layout.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rl {

class FontLibrary : public TextMetrics {
 public:
  /// A font file and the face in it; synthetic styles where the family has no file for them.
  struct FaceFile {
    std::filesystem::path path;
    int index = 0;
    bool syntheticBold = false;
    bool syntheticItalic = false;
  };

  /// Fonts are opened at most this large: a label brought up to the camera asks for any size, and
  /// every larger one draws the same.
  static constexpr int kMaxPixelSize = 512;
  static int DrawnSize(int pixelSize);

  FontLibrary();
  ~FontLibrary() override;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// Whether DejaVu Sans, the font every label can fall back to, was found.
  bool ok() const { return ok_; }

  /// The file that draws `family` in the style, or nothing when neither it nor DejaVu Sans is
  /// installed. Does not log.
  static std::optional<FaceFile> Find(const std::string& family, bool bold, bool italic);

  /// The opened font (TTF_Font) of face `face` of the style's chain, or null.
  void* Font(const TextStyle& style, int face);

  bool Provides(const TextStyle& style, int face, char32_t c) override;
  int FaceCount(const TextStyle& style) override;
  int Width(const TextStyle& style, int face, std::string_view text) override;
  FaceMetrics Metrics(const TextStyle& style, int face) override;

  /// Closes the fonts of styles not asked for since the last collection (a zooming label passes
  /// through hundreds of sizes, each font holding its glyphs).
  void Collect();

 private:
  struct Face {
    FaceFile file;
    void* font = nullptr;
    bool opened = false;
  };
  struct StyleChain {
    std::vector<Face> faces;
    bool used = true;
  };
  /// The style's own font first, then each installed fallback family not already in the chain.
  std::vector<Face>& Chain(const TextStyle& style);
  void* Open(const FaceFile& file, int pixelSize);

  bool initialised_ = false;
  bool ok_ = false;
  std::map<std::string, void*> opened_;       // by file, face, size and style
  std::map<std::string, StyleChain> chains_;  // by family, size and style
  std::vector<std::string> reportedMissing_;
};

}  // namespace rl
