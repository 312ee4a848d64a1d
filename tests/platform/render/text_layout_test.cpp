// Breaking labels into lines and fonts, against fonts whose every character is 10 pixels wide.
#include "platform/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rl {
namespace {

/// Face 0 has the characters below U+3000 (Latin, Hebrew), face 1 everything: a label font and a
/// CJK fallback. Each character is a tenth of the pixel size wide... times ten.
class FixedWidthFonts : public TextMetrics {
 public:
  bool Provides(const TextStyle&, int face, char32_t c) override { return face == 1 || c < 0x3000; }
  int FaceCount(const TextStyle&) override { return 2; }
  int Width(const TextStyle& style, int, std::string_view text) override {
    int characters = 0;
    for (unsigned char byte : text) characters += (byte & 0xC0) != 0x80 ? 1 : 0;
    return characters * style.pixelSize;
  }
  FaceMetrics Metrics(const TextStyle& style, int face) override {
    // The fallback is taller, as the CJK faces are.
    const int s = style.pixelSize;
    return face == 0 ? FaceMetrics{s * 8 / 10, s * 2 / 10, s * 12 / 10} : FaceMetrics{s, s * 3 / 10, s * 15 / 10};
  }
};

std::vector<LayoutRun> Runs(std::initializer_list<std::string> texts) {
  std::vector<LayoutRun> runs;
  for (const std::string& t : texts) runs.push_back({t, TextStyle{.pixelSize = 10}});
  return runs;
}

/// The block's lines as text, pieces on a line joined with "|".
std::vector<std::string> Lines(const TextBlock& block) {
  std::vector<std::string> lines;
  float baseline = -1.0f;
  for (const PlacedPiece& p : block.pieces) {
    if (p.baseline != baseline) {
      lines.emplace_back();
      baseline = p.baseline;
    } else {
      lines.back() += "|";
    }
    lines.back() += p.text;
  }
  return lines;
}

TextBlock LayOut(const std::vector<LayoutRun>& runs, LayoutOptions options) {
  FixedWidthFonts fonts;
  return LayOutText(runs, options, fonts);
}

using Strings = std::vector<std::string>;

TEST(TextLayout, WrapsAtBlanksDroppingTheBlankWhereTheLineBreaks) {
  struct Case {
    const char* what;
    std::vector<LayoutRun> runs;
    float box;
    bool wrap;
    Strings lines;
  };
  const Case cases[] = {
      {"fits on one line", Runs({"AB CD"}), 50, true, {"AB CD"}},
      {"breaks before the word that does not fit", Runs({"AB CD EF"}), 50, true, {"AB CD", "EF"}},
      {"several colours wrap as one text", Runs({"AB ", "CD EF"}), 50, true, {"AB |CD", "EF"}},
      {"a colour change inside a word keeps it whole", Runs({"AB C", "D"}), 30, true, {"AB", "C|D"}},
      {"a word wider than the box stands alone", Runs({"A LONGWORD B"}), 50, true, {"A", "LONGWORD", "B"}},
      {"without wrapping only line feeds break", Runs({"AB CD EF\nG"}), 20, false, {"AB CD EF", "G"}},
      {"blanks at the ends of the text stay", Runs({" AB "}), 100, true, {" AB "}},
      {"a carriage return takes no room", Runs({"AB\r\nCD"}), 100, true, {"AB", "CD"}},
      // Ideographs break between any two, but not before closing punctuation.
      {"CJK breaks between characters", Runs({"\u4E00\u4E8C\u4E09\u56DB"}), 30, true, {"\u4E00\u4E8C\u4E09", "\u56DB"}},
      {"CJK keeps a full stop with its word",
       Runs({"\u4E00\u4E8C\u4E09\u3002"}),
       30,
       true,
       {"\u4E00\u4E8C", "\u4E09\u3002"}},
  };
  for (const Case& c : cases) {
    TextBlock block = LayOut(c.runs, {.boxWidth = c.box, .wrap = c.wrap});
    EXPECT_EQ(Lines(block), c.lines) << c.what;
    EXPECT_EQ(block.lines, static_cast<int>(c.lines.size())) << c.what;
  }
}

// Display order runs right to left: the sentence starts in the rightmost word, so that word must
// open the first line and the last word close the last one.
TEST(TextLayout, FillsARightToLeftLineFromItsRightEnd) {
  const std::string first = "\u05D0\u05D0", second = "\u05D1\u05D1", third = "\u05D2\u05D2";
  TextBlock block = LayOut(Runs({third + " " + second + " " + first}), {.boxWidth = 50});
  EXPECT_EQ(Lines(block), (Strings{second + " " + first, third}));
  EXPECT_TRUE(HasRightToLeftLetters(first));
  EXPECT_TRUE(HasRightToLeftLetters("\uFEE3"));  // an Arabic presentation form
  EXPECT_FALSE(HasRightToLeftLetters("LEVEL 5 \u4E00"));
}

TEST(TextLayout, CharactersTheLabelFontLacksGoToTheFallbackAndTheBlanksStayWithTheirNeighbours) {
  TextBlock block = LayOut(Runs({"AB \u30EC\u30D9\u30EB 5"}), {.boxWidth = 200});
  ASSERT_EQ(block.pieces.size(), 2u);
  EXPECT_EQ(block.pieces[0].text, "AB ");
  EXPECT_EQ(block.pieces[0].face, 0);
  EXPECT_EQ(block.pieces[1].text, "\u30EC\u30D9\u30EB 5") << "the fallback has the digit too";
  EXPECT_EQ(block.pieces[1].face, 1);
  EXPECT_FLOAT_EQ(block.pieces[1].x, 30.0f);
  EXPECT_FLOAT_EQ(block.pieces[0].baseline, 10.0f) << "the line is as tall as its tallest face";
  EXPECT_FLOAT_EQ(block.height, 13.0f);
}

TEST(TextLayout, LinesAreSpacedByTheLineSkipTimesTheSpacingAndAlignedInTheBox) {
  struct Case {
    float spacing;
    float align;
    float secondBaseline, height, secondX;
  };
  for (const Case& c : {Case{1.0f, 0.0f, 20.0f, 22.0f, 0.0f}, Case{2.0f, 0.5f, 32.0f, 34.0f, 40.0f},
                        Case{0.5f, 1.0f, 14.0f, 16.0f, 80.0f}}) {
    TextBlock block = LayOut(Runs({"ABCD\nEF"}), {.boxWidth = 100, .lineSpacing = c.spacing, .align = c.align});
    ASSERT_EQ(block.pieces.size(), 2u);
    EXPECT_FLOAT_EQ(block.pieces[0].baseline, 8.0f);
    EXPECT_FLOAT_EQ(block.pieces[1].baseline, c.secondBaseline) << "spacing " << c.spacing;
    EXPECT_FLOAT_EQ(block.height, c.height) << "spacing " << c.spacing;
    EXPECT_FLOAT_EQ(block.pieces[1].x, c.secondX) << "align " << c.align;
    EXPECT_FLOAT_EQ(block.width, 40.0f);
  }
}

TEST(TextLayout, EmptyLinesKeepTheirHeightAndAnEmptyTextHasNone) {
  TextBlock block = LayOut(Runs({"A\n\nB"}), {.boxWidth = 100});
  EXPECT_EQ(block.lines, 3);
  ASSERT_EQ(block.pieces.size(), 2u);
  EXPECT_FLOAT_EQ(block.pieces[1].baseline, 8.0f + 2 * 12.0f);
  TextBlock empty = LayOut(Runs({""}), {.boxWidth = 100});
  EXPECT_EQ(empty.lines, 0);
  EXPECT_FLOAT_EQ(empty.height, 0.0f);
}

}  // namespace
}  // namespace rl
