// The Arabic shaper: words come out in their joined presentation forms, in display order.
#include "platform/device/arabic_shaper.h"

#include <gtest/gtest.h>

namespace rl {
namespace {

TEST(ArabicShaper, WordsTakeTheirContextualFormsInDisplayOrder) {
  struct Case {
    const char* what;
    std::string logical;
    std::string display;
  } const cases[] = {
      // seen lam alef meem: initial seen, final lam-alef ligature, isolated meem (alef joins no further)
      {"salam", "\u0633\u0644\u0627\u0645", "\uFEE1\uFEFC\uFEB3"},
      // meem reh hah beh alef: reh breaks the joining, so hah starts a new join
      {"marhaba", "\u0645\u0631\u062D\u0628\u0627", "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
      {"arabi", "\u0639\u0631\u0628\u064A", "\uFEF2\uFE91\uFEAE\uFECB"},
      {"lam-alef alone", "\u0644\u0627", "\uFEFB"},
      {"lam-alef with hamza", "\u0644\u0623", "\uFEF7"},
      {"one letter", "\u0628", "\uFE8F"},
      // numbers and Latin words stay left to right inside the right-to-left line
      {"with a number", "\u0633\u0644\u0627\u0645 12", "12 \uFEE1\uFEFC\uFEB3"},
      {"with a Latin word", "\u0628 abc", "abc \uFE8F"},
      {"two words", "\u0628 \u0644\u0627", "\uFEFB \uFE8F"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShapeArabic(c.logical), c.display);
  }
}

TEST(ArabicShaper, EachLineIsShapedOnItsOwnAndBadBytesShowAsReplacements) {
  // A carriage return before the line feed stays at the end of its line.
  EXPECT_EQ(ShapeArabic("\u0628 1\r\n\u0644\u0627"), "1 \uFE8F\r\n\uFEFB");
  EXPECT_EQ(ShapeArabic("\n"), "\n");
  // A stray continuation byte between two letters: they no longer join, and nothing else changes.
  EXPECT_EQ(ShapeArabic("\u0628\x80\u0628"), "\uFE8F\uFFFD\uFE8F");
  // A truncated sequence at the end of a Latin line: the neutral marks go to the line's right-to-left end.
  EXPECT_EQ(ShapeArabic("ab\xE2\x82"), "\uFFFD\uFFFDab");
  EXPECT_EQ(ShapeArabic("\xC0\xAF"), "\uFFFD\uFFFD");  // an overlong "/"
}

}  // namespace
}  // namespace rl
