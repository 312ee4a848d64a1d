// Arabic and Hebrew text for a renderer that draws glyphs left to right, one per code point.
#pragma once

#include <string>
#include <string_view>

namespace rl {

/// Joins Arabic letters into their contextual presentation forms (isolated, initial, medial,
/// final; lam-alef ligatures) and puts the line in display order for a right-to-left paragraph:
/// Arabic runs reversed, numbers and Latin words kept left to right inside it. Each line of a
/// multi-line text is done on its own. Hebrew, with no letters to join, is only put in display
/// order. Invalid UTF-8 bytes become U+FFFD. UTF-8 in, UTF-8 out.
std::string ShapeArabic(std::string_view utf8Line);

}  // namespace rl
