// Text: a label (string, font, size, colour, alignment, overflow) with optional rich-text tags,
// and the tag rules shared with the typing tween.
//
// Rich-text tags: <b>…</b>, <i>…</i>, <color=#RRGGBB> or #RRGGBBAA or a colour name …</color>,
// <size=N>…</size>. Anything else in angle brackets is plain text. Tags take no room: lengths and
// prefixes count visible characters (UTF-8 code points) only.
#pragma once

#include "platform/scene/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_types.h"

#include <string>
#include <string_view>
#include <vector>

namespace rl {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// A stretch of text drawn with one style.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  /// Font size of the run; 0 means the label's own size.
  int size = 0;
};

namespace RichText {
/// Splits `text` into styled runs; with `rich` false the whole text is one run.
std::vector<TextRun> Parse(std::string_view text, Color baseColor, bool rich = true);
/// The visible characters only.
std::string Strip(std::string_view text);
/// Visible characters (code points), tags counting zero when `rich`.
int VisibleLength(std::string_view text, bool rich = true);
/// The first `count` visible characters with every tag before them kept whole and the tags
/// still open closed again, so the prefix is itself well-formed.
std::string Prefix(std::string_view text, int count, bool rich = true);
/// Bytes of the UTF-8 code point starting at text[i] (1 for a stray byte).
size_t CodePointLength(std::string_view text, size_t i);
}  // namespace RichText

class Text : public Graphic {
 public:
  std::string text;
  /// Font name the renderer resolves ("DejaVuSans" is always there).
  std::string font = "DejaVuSans";
  /// In canvas units.
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  /// Multiplier of the font's line height.
  float lineSpacing = 1.0f;
  bool supportRichText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  /// Shrink (or grow) the font between the two sizes to fit the rectangle.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  /// The styled runs to draw (tags parsed when supportRichText). Untagged runs take `baseColor`
  /// (a draw item's colour); tagged colours keep their own hue and take its alpha as a factor,
  /// so fading the label fades them too.
  std::vector<TextRun> runs(Color baseColor) const { return RichText::Parse(text, baseColor, supportRichText); }

  /// Every text of the loaded objects, in creation order; tell groups apart by tag
  /// (`t->CompareTag("Money")`).
  static std::vector<Text*> FindAll(bool includeInactive = false);
};

}  // namespace rl
