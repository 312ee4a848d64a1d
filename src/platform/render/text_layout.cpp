#include "platform/render/text_layout.h"

#include <algorithm>
#include <cstdint>

namespace rl {

namespace {

/// One character of the label: where its bytes are in its run, and the face that draws it.
struct Glyph {
  size_t run = 0;
  size_t begin = 0;
  size_t length = 0;
  char32_t code = 0;
  int face = 0;
};

/// A word (glyphs that stay together) or a stretch of blanks.
struct Token {
  std::vector<Glyph> glyphs;
  bool blank = false;
  float width = 0.0f;
};

char32_t Decode(std::string_view s, size_t i, size_t& length) {
  const auto lead = static_cast<unsigned char>(s[i]);
  length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > s.size()) {
    length = 1;
    return 0xFFFD;
  }
  char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(s[i + k]);
    if ((next >> 6) != 0x2) {
      length = 1;
      return 0xFFFD;
    }
    code = (code << 6) | (next & 0x3F);
  }
  return code;
}

bool IsBlank(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

bool IsRightToLeft(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Ideographs, kana and full-width forms may break anywhere between them; Hangul keeps its words.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x312F) || (c >= 0x3190 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFF9F) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．！？：；）」』】〕〉》ー・…～ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!?,.:;)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（「『【〔〈《([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

bool MayBreakBetween(char32_t a, char32_t b) {
  return IsCjk(a) && IsCjk(b) && !NoBreakBefore(b) && !NoBreakAfter(a);
}

/// Every drawn character of the runs in order, each with the face that has its glyph: the face of
/// the character before it where that one has it too, else the first face that does.
std::vector<Glyph> Glyphs(const std::vector<LayoutRun>& runs, TextMetrics& metrics) {
  std::vector<Glyph> glyphs;
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string& text = runs[r].text;
    const TextStyle& style = runs[r].style;
    const int faces = std::max(1, metrics.FaceCount(style));
    int current = 0;
    for (size_t i = 0; i < text.size();) {
      size_t length = 1;
      const char32_t code = Decode(text, i, length);
      if (code != '\r') {  // a carriage return left by a CR LF file takes no room
        if (code != '\n' && !IsBlank(code) && !metrics.Provides(style, current, code)) {
          current = 0;
          for (int f = 0; f < faces; ++f)
            if (metrics.Provides(style, f, code)) {
              current = f;
              break;
            }
        }
        glyphs.push_back({r, i, length, code, current});
      }
      i += length;
    }
  }
  return glyphs;
}

/// Consecutive glyphs of one run and one face, as drawn pieces laid side by side from x = 0.
std::vector<PlacedPiece> Pieces(const std::vector<const Glyph*>& glyphs, const std::vector<LayoutRun>& runs,
                                TextMetrics& metrics) {
  std::vector<PlacedPiece> pieces;
  for (const Glyph* g : glyphs) {
    if (pieces.empty() || pieces.back().run != g->run || pieces.back().face != g->face)
      pieces.push_back({.text = {}, .run = g->run, .face = g->face});
    pieces.back().text.append(runs[g->run].text, g->begin, g->length);
  }
  float x = 0.0f;
  for (PlacedPiece& p : pieces) {
    p.x = x;
    p.width = static_cast<float>(metrics.Width(runs[p.run].style, p.face, p.text));
    x += p.width;
  }
  return pieces;
}

float TokenWidth(const Token& token, const std::vector<LayoutRun>& runs, TextMetrics& metrics) {
  std::vector<const Glyph*> glyphs;
  for (const Glyph& g : token.glyphs) glyphs.push_back(&g);
  float width = 0.0f;
  for (const PlacedPiece& p : Pieces(glyphs, runs, metrics)) width += p.width;
  return width;
}

/// One paragraph's words and blanks, in display order.
std::vector<Token> Tokens(const std::vector<Glyph>& paragraph, const std::vector<LayoutRun>& runs,
                          TextMetrics& metrics) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < paragraph.size(); ++i) {
    const Glyph& g = paragraph[i];
    const bool blank = IsBlank(g.code);
    const bool joins =
        !tokens.empty() && tokens.back().blank == blank && (blank || !MayBreakBetween(paragraph[i - 1].code, g.code));
    if (!joins) tokens.push_back({.glyphs = {}, .blank = blank});
    tokens.back().glyphs.push_back(g);
  }
  for (Token& t : tokens) t.width = TokenWidth(t, runs, metrics);
  return tokens;
}

/// The paragraph's lines, each a list of tokens in display order. A right-to-left paragraph is
/// filled from its right end; the blanks where a line breaks are dropped.
std::vector<std::vector<const Token*>> Flow(const std::vector<Token>& tokens, bool rightToLeft,
                                            const LayoutOptions& options) {
  std::vector<const Token*> order;
  for (const Token& t : tokens) order.push_back(&t);
  if (rightToLeft) std::reverse(order.begin(), order.end());
  const bool wrap = options.wrap && options.boxWidth > 0.0f;
  std::vector<std::vector<const Token*>> lines;
  std::vector<const Token*> line, blanks;
  float width = 0.0f;
  for (const Token* t : order) {
    if (t->blank) {
      blanks.push_back(t);
      continue;
    }
    float blankWidth = 0.0f;
    for (const Token* b : blanks) blankWidth += b->width;
    if (wrap && !line.empty() && width + blankWidth + t->width > options.boxWidth + 0.5f) {
      lines.push_back(std::move(line));
      line = {t};
      width = t->width;
    } else {
      line.insert(line.end(), blanks.begin(), blanks.end());
      line.push_back(t);
      width += blankWidth + t->width;
    }
    blanks.clear();
  }
  line.insert(line.end(), blanks.begin(), blanks.end());
  lines.push_back(std::move(line));
  if (rightToLeft)
    for (auto& l : lines) std::reverse(l.begin(), l.end());
  return lines;
}

}  // namespace

bool HasRightToLeftLetters(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    if (IsRightToLeft(Decode(text, i, length))) return true;
    i += length;
  }
  return false;
}

TextBlock LayOutText(const std::vector<LayoutRun>& runs, const LayoutOptions& options, TextMetrics& metrics) {
  TextBlock block;
  std::vector<Glyph> glyphs = Glyphs(runs, metrics);
  if (glyphs.empty()) return block;

  // Paragraphs end at line feeds; each is broken into lines of its own.
  std::vector<std::vector<Glyph>> paragraphs(1);
  for (const Glyph& g : glyphs) {
    if (g.code == '\n') {
      paragraphs.emplace_back();
    } else {
      paragraphs.back().push_back(g);
    }
  }

  float baseline = 0.0f;
  int previousSkip = 0;
  int lastDescent = 0;
  for (const std::vector<Glyph>& paragraph : paragraphs) {
    bool rightToLeft = false;
    for (const Glyph& g : paragraph) rightToLeft = rightToLeft || IsRightToLeft(g.code);
    std::vector<Token> tokens = Tokens(paragraph, runs, metrics);
    for (const std::vector<const Token*>& tokenLine : Flow(tokens, rightToLeft, options)) {
      std::vector<const Glyph*> lineGlyphs;
      for (const Token* t : tokenLine)
        for (const Glyph& g : t->glyphs) lineGlyphs.push_back(&g);
      std::vector<PlacedPiece> pieces = Pieces(lineGlyphs, runs, metrics);

      // The line is as tall as the tallest face on it; an empty line takes the first run's.
      FaceMetrics line = pieces.empty() ? metrics.Metrics(runs.front().style, 0) : FaceMetrics{};
      for (const PlacedPiece& p : pieces) {
        FaceMetrics m = metrics.Metrics(runs[p.run].style, p.face);
        line.ascent = std::max(line.ascent, m.ascent);
        line.descent = std::max(line.descent, m.descent);
        line.lineSkip = std::max(line.lineSkip, m.lineSkip);
      }
      baseline = block.lines == 0
                     ? static_cast<float>(line.ascent)
                     : baseline + static_cast<float>(std::max(previousSkip, line.lineSkip)) * options.lineSpacing;
      previousSkip = line.lineSkip;
      lastDescent = line.descent;

      const float width = pieces.empty() ? 0.0f : pieces.back().x + pieces.back().width;
      const float left = (options.boxWidth - width) * options.align;
      for (PlacedPiece& p : pieces) {
        p.x += left;
        p.baseline = baseline;
        block.pieces.push_back(std::move(p));
      }
      block.width = std::max(block.width, width);
      ++block.lines;
    }
  }
  block.height = std::max(0.0f, baseline + static_cast<float>(lastDescent));
  return block;
}

}  // namespace rl
