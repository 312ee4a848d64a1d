/*
 * Reads rich-text tags and turns a string into styled runs, a visible length or a prefix. TagAt
 * alone decides what counts as a tag, and Parse, VisibleLength and Prefix all step through the
 * text with it and CodePointLength, so they agree on which characters are visible. Parse and
 * Prefix also keep a list of open tags, innermost last, from which they derive the current style
 * or the closing tags still owed.
 */
#include "platform/ui/text.h"

#include "platform/scene/world.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace rl {

namespace {

enum class TagKind { Bold, Italic, Color, Size };

// An opening tag's `value` is the raw text after '=', which TagAt has checked but not stored in
// converted form; Parse converts it again when it builds a style.
struct Tag {
  TagKind kind;
  bool closing = false;
  std::string value;
  size_t length = 0;  // bytes of the whole tag
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which bytes of non-ASCII characters are where char
  // is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Accepts a value in matching single or double quotes, then either '#' with 6 or 8 hex digits or a
// colour name in any case. "#FF8000" gives 255, 128, 0 with alpha 255; "#FF800080" gives the same
// colour with alpha 128.
std::optional<Color> ParseColor(std::string value) {
  // The size test keeps a lone quote character from being taken as both ends of a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value[0] == '#') {
    std::string hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Every digit is checked beforehand because strtol would stop quietly at a bad one and return
    // what it had.
    for (char c : hex)
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    auto byte = [&](size_t i) { return static_cast<int>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16)); };
    return Color::FromBytes(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 255);
  }
  static const std::pair<const char*, Color> kNames[] = {
      {"black", Color::FromBytes(0, 0, 0)},        {"white", Color::FromBytes(255, 255, 255)},
      {"red", Color::FromBytes(255, 0, 0)},        {"green", Color::FromBytes(0, 128, 0)},
      {"lime", Color::FromBytes(0, 255, 0)},       {"blue", Color::FromBytes(0, 0, 255)},
      {"yellow", Color::FromBytes(255, 255, 0)},   {"orange", Color::FromBytes(255, 165, 0)},
      {"cyan", Color::FromBytes(0, 255, 255)},     {"magenta", Color::FromBytes(255, 0, 255)},
      {"grey", Color::FromBytes(128, 128, 128)},   {"gray", Color::FromBytes(128, 128, 128)},
      {"purple", Color::FromBytes(128, 0, 128)},   {"brown", Color::FromBytes(165, 42, 42)},
      {"silver", Color::FromBytes(192, 192, 192)}, {"navy", Color::FromBytes(0, 0, 128)},
  };
  const std::string name = Lower(value);
  for (auto& [n, c] : kNames)
    if (name == n) return c;
  return std::nullopt;
}

/// A recognised tag starting at text[i] ('<'), or nothing (then '<' is a plain character).
std::optional<Tag> TagAt(std::string_view text, size_t i) {
  if (text[i] != '<') return std::nullopt;
  size_t close = text.find('>', i + 1);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(i + 1, close - i - 1);
  // In "1 < 2 <b>" the first '<' finds the '>' of the real tag. Refusing a body with another '<'
  // leaves the first one plain and lets "<b>" be recognised when the scan reaches it.
  if (body.find('<') != std::string_view::npos) return std::nullopt;
  Tag tag;
  tag.length = close - i + 1;
  if (!body.empty() && body[0] == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  size_t eq = body.find('=');
  const std::string name = Lower(body.substr(0, eq));
  if (eq != std::string_view::npos) tag.value = std::string(body.substr(eq + 1));
  // A closing tag takes no value, so "</color=red>" stays plain text.
  if (tag.closing && eq != std::string_view::npos) return std::nullopt;
  if (name == "b")
    tag.kind = TagKind::Bold;
  else if (name == "i")
    tag.kind = TagKind::Italic;
  else if (name == "color")
    tag.kind = TagKind::Color;
  else if (name == "size")
    tag.kind = TagKind::Size;
  else
    return std::nullopt;
  if (!tag.closing) {
    const bool wantsValue = tag.kind == TagKind::Color || tag.kind == TagKind::Size;
    // A value must be present exactly where the kind needs one: "<b=1>" and "<color>" are both
    // plain text.
    if (wantsValue != (eq != std::string_view::npos)) return std::nullopt;
    // Parse dereferences the colour of each open tag without a check and relies on this refusal.
    if (tag.kind == TagKind::Color && !ParseColor(tag.value)) return std::nullopt;
    // atoi reads leading digits only, so "20px" counts as 20, while "abc" reads as 0 and is
    // refused.
    if (tag.kind == TagKind::Size && std::atoi(tag.value.c_str()) <= 0) return std::nullopt;
  }
  return tag;
}

std::string ClosingOf(TagKind kind) {
  switch (kind) {
    case TagKind::Bold:
      return "</b>";
    case TagKind::Italic:
      return "</i>";
    case TagKind::Color:
      return "</color>";
    case TagKind::Size:
      return "</size>";
  }
  return "";
}

/// Drops the innermost open tag of `kind`; a stray closing tag closes nothing.
template <class Stack>
void PopKind(Stack& open, TagKind kind) {
  // Searches from the innermost tag outwards and removes only the match, so badly nested tags
  // work: in "<b><i></b>" the italic stays open.
  for (size_t k = open.size(); k-- > 0;)
    if (open[k].kind == kind) {
      open.erase(open.begin() + static_cast<long>(k));
      return;
    }
}

}  // namespace

size_t RichText::CodePointLength(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  // The lead byte's high bits give the length: 0xE2 starts with 1110, so 3 bytes. A continuation
  // byte met as a lead counts as 1.
  size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off by the end of the text counts as one byte, so callers never step past the
  // end.
  return i + n <= text.size() ? n : 1;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor, bool rich) {
  std::vector<TextRun> runs;
  if (!rich) {
    if (!text.empty()) runs.push_back({std::string(text), baseColor});
    return runs;
  }
  std::vector<Tag> open;
  TextRun current{"", baseColor};
  // Rebuilds the style from all open tags, outermost first, so an inner colour or size wins and
  // closing it brings the outer one back.
  auto style = [&] {
    TextRun r{"", baseColor};
    for (const Tag& t : open) {
      if (t.kind == TagKind::Bold) r.bold = true;
      if (t.kind == TagKind::Italic) r.italic = true;
      if (t.kind == TagKind::Size) r.size = std::atoi(t.value.c_str());
      // The tag's alpha is multiplied by the base alpha: 0.5 inside a label at 0.4 draws at 0.2.
      if (t.kind == TagKind::Color) r.color = ParseColor(t.value)->WithAlpha(ParseColor(t.value)->a * baseColor.a);
    }
    return r;
  };
  auto flush = [&] {
    // Empty stretches are dropped, so "<b></b>" yields no run.
    if (!current.text.empty()) runs.push_back(current);
    current = style();
  };
  for (size_t i = 0; i < text.size();) {
    if (auto tag = TagAt(text, i)) {
      flush();
      if (tag->closing)
        PopKind(open, tag->kind);
      else
        open.push_back(*tag);
      // flush() styled the next run before the list of open tags changed, so it has to be styled
      // again.
      current = style();
      i += tag->length;
      continue;
    }
    size_t n = CodePointLength(text, i);
    current.text.append(text.substr(i, n));
    i += n;
  }
  flush();
  return runs;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (const TextRun& r : Parse(text, Color::White(), true)) out += r.text;
  return out;
}

// Counts code points, not bytes: "<b>hé</b>" gives 2, although the é takes two bytes.
int RichText::VisibleLength(std::string_view text, bool rich) {
  int count = 0;
  for (size_t i = 0; i < text.size();) {
    if (rich)
      if (auto tag = TagAt(text, i)) {
        i += tag->length;
        continue;
      }
    i += CodePointLength(text, i);
    ++count;
  }
  return count;
}

// Prefix("<b>ab</b>c", 1) gives "<b>a</b>", the closing tag being added at the end. With a count
// of 2 the text's own "</b>" is copied and nothing is left to close.
std::string RichText::Prefix(std::string_view text, int count, bool rich) {
  std::string out;
  std::vector<Tag> open;
  int shown = 0;
  for (size_t i = 0; i < text.size();) {
    if (rich)
      if (auto tag = TagAt(text, i)) {
        out.append(text.substr(i, tag->length));
        if (tag->closing)
          PopKind(open, tag->kind);
        else
          open.push_back(*tag);
        i += tag->length;
        continue;
      }
    // Tested after the tag branch, so tags directly behind the last visible character are still
    // copied.
    if (shown >= count) break;
    size_t n = CodePointLength(text, i);
    out.append(text.substr(i, n));
    i += n;
    ++shown;
  }
  // Innermost first, to keep the result properly nested.
  for (size_t k = open.size(); k-- > 0;) out += ClosingOf(open[k].kind);
  return out;
}

std::vector<Text*> Text::FindAll(bool includeInactive) {
  return Object::FindObjectsOfType<Text>(includeInactive);
}

}  // namespace rl
