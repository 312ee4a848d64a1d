/*
 * Converts UTF-8 text to visual order with joined Arabic letters, line by line. ShapeArabic splits
 * at line feeds, ShapeOneLine sets aside a carriage return, and Reorder passes decoded code points
 * to FriBidi and encodes the result again. The line breaks stay in place, so text is never
 * reordered across lines.
 */
#include "platform/device/arabic_shaper.h"

#include <fribidi.h>

#include <vector>

namespace rl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length; 0 marks a byte that cannot start a character, such as a
    // stray continuation byte.
    int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > s.size()) {
      out += kReplacement;
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte. D8 A7 gives 0x18, then 0x627.
    char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((next >> 6) != 0x2) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the two-byte minimum of 0x80, and is refused.
    if (!valid || cp < kMinimum[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      out += kReplacement;
      // Skips one byte only, so valid text after a broken sequence survives: D8 followed by 'A'
      // gives U+FFFD and 'A'.
      ++i;
      continue;
    }
    out += cp;
    i += static_cast<size_t>(length);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void Reorder(const std::u32string& logical, std::string_view line, std::string& out) {
  if (logical.empty()) return;
  std::vector<FriBidiChar> in(logical.begin(), logical.end());
  std::vector<FriBidiChar> visual(in.size());
  // A right-to-left base applies even to a line that opens with Latin letters.
  FriBidiParType base = FRIBIDI_PAR_RTL;
  // log2vis runs the bidi algorithm with Arabic shaping and ligatures on.
  FriBidiLevel ok = fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &base, visual.data(), nullptr,
                                    nullptr, nullptr);
  if (ok == 0) {
    out += line;  // allocation failure inside the library: show the text unshaped
    return;
  }
  for (FriBidiChar cp : visual) {
    // A ligature leaves a filler where its second letter was.
    if (cp == FRIBIDI_CHAR_FILL) continue;
    AppendUtf8(out, static_cast<char32_t>(cp));
  }
}

void ShapeOneLine(std::string_view line, std::string& out) {
  // A carriage return from a CR LF file stays at the end, where the bidi pass would not keep it.
  bool carriageReturn = !line.empty() && line.back() == '\r';
  if (carriageReturn) line.remove_suffix(1);
  std::u32string logical = DecodeUtf8(line);
  Reorder(logical, line, out);
  if (carriageReturn) out += '\r';
}

}  // namespace

std::string ShapeArabic(std::string_view utf8Line) {
  std::string out;
  out.reserve(utf8Line.size());
  size_t start = 0;
  for (;;) {
    size_t end = utf8Line.find('\n', start);
    ShapeOneLine(utf8Line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), out);
    // The test follows the shaping, so the last line is handled without a line feed and none is
    // added.
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace rl
