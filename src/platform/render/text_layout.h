// TextLayout: a label's styled runs broken into lines and placed as pieces, each piece one font
// and one run, with a fallback font wherever the run's own font has no glyph for a character.
//
// Lines break at line feeds and, when wrapping, at blanks and between CJK characters. A line in
// right-to-left display order (shaped Arabic, reordered Hebrew) is filled from its right end, so the
// first line read holds the start of the sentence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rl {

/// The font a run asks for, at a size in pixels.
struct TextStyle {
  std::string font = "DejaVuSans";
  int pixelSize = 14;
  bool bold = false;
  bool italic = false;
};

/// Vertical measures of a face, in pixels below (descent) and above (ascent) the baseline.
struct FaceMetrics {
  int ascent = 0;
  int descent = 0;
  int lineSkip = 0;
};

/// What the layout needs of the fonts. Faces of a style are numbered: 0 is the style's own font,
/// the others its fallbacks in order.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  /// Whether face `face` of `style` has a glyph for `c`.
  virtual bool Provides(const TextStyle& style, int face, char32_t c) = 0;
  /// The number of faces of `style` (at least 1).
  virtual int FaceCount(const TextStyle& style) = 0;
  /// Width in pixels of `text` drawn in one piece with face `face`.
  virtual int Width(const TextStyle& style, int face, std::string_view text) = 0;
  virtual FaceMetrics Metrics(const TextStyle& style, int face) = 0;
};

struct LayoutRun {
  std::string text;
  TextStyle style;
};

struct LayoutOptions {
  /// Pixels across the label's rectangle: lines are aligned in it and, when `wrap`, broken to fit.
  float boxWidth = 0.0f;
  bool wrap = true;
  /// Multiplier of the distance between baselines.
  float lineSpacing = 1.0f;
  /// 0 left, 0.5 centre, 1 right.
  float align = 0.0f;
};

/// A stretch of one run drawn with one face, its left edge and baseline in pixels from the block's
/// top left (x from the rectangle's left edge).
struct PlacedPiece {
  std::string text;
  size_t run = 0;
  int face = 0;
  float x = 0.0f;
  float baseline = 0.0f;
  float width = 0.0f;
};

struct TextBlock {
  std::vector<PlacedPiece> pieces;
  /// The widest line, in pixels.
  float width = 0.0f;
  /// From the first line's top to the last line's bottom, in pixels.
  float height = 0.0f;
  int lines = 0;
};

/// Whether `text` holds letters of a right-to-left script (Hebrew, Arabic, their presentation forms).
bool HasRightToLeftLetters(std::string_view text);

/// Lays the runs out; an empty text gives an empty block.
TextBlock LayOutText(const std::vector<LayoutRun>& runs, const LayoutOptions& options, TextMetrics& metrics);

}  // namespace rl
