// Fonts found by family in the installed font folders, and what happens when one is missing.
#include "platform/render/font_library.h"
#include "platform/scene/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rl {
namespace {

// Font requests are checked in two stages: the static Find maps a family and style to a file and
// face index, and FontLibrary objects then answer which characters a face has and how wide text
// is. In a style's list of faces, index 0 is the font asked for or its replacement, and the later
// ones are fallbacks. The tests read the fonts installed on the machine, so they fail where those
// are absent.
TEST(FontLibrary, FindsEachFamilyInItsFileAndFaceWithTheStylesItLacksDrawnByTheRenderer) {
  struct Case {
    const char* family;
    bool bold, italic;
    const char* file;
    int face;
    bool syntheticBold, syntheticItalic;
  };
  // The CJK families share one collection file per weight and differ only in face index: jp is 0,
  // kr is 1 and sc is 2. A synthetic flag is set when a style was asked for but no file has it, as
  // with italic sc, which gets the regular file and a slant added in drawing.
  const Case cases[] = {
      {"DejaVuSans", true, true, "DejaVuSans-BoldOblique.ttf", 0, false, false},
      {"NotoSansCJKjp", false, false, "NotoSansCJK-Regular.ttc", 0, false, false},
      {"NotoSansCJKkr", true, false, "NotoSansCJK-Bold.ttc", 1, false, false},
      {"NotoSansCJKsc", false, true, "NotoSansCJK-Regular.ttc", 2, false, true},
      {"NotoSansThai", true, true, "NotoSansThai-Bold.ttf", 0, false, true},
      {"NotoSansHebrew", false, false, "NotoSansHebrew-Regular.ttf", 0, false, false},
      {"NoSuchFont", true, false, "DejaVuSans-Bold.ttf", 0, false, false},  // the last resort
  };
  for (const Case& c : cases) {
    std::optional<FontLibrary::FaceFile> found = FontLibrary::Find(c.family, c.bold, c.italic);
    // Must be an ASSERT, because the lines below dereference the result.
    ASSERT_TRUE(found) << c.family << ": not installed (scripts/setup installs the game's fonts)";
    EXPECT_EQ(found->path.filename(), c.file) << c.family;
    EXPECT_EQ(found->index, c.face) << c.family;
    EXPECT_EQ(found->syntheticBold, c.syntheticBold) << c.family;
    EXPECT_EQ(found->syntheticItalic, c.syntheticItalic) << c.family;
  }
}

TEST(FontLibrary, AMissingFamilyIsDrawnWithDejaVuSansAndSaidOnce) {
  std::vector<std::string> warnings;
  SetLogEcho(false);
  int listener = AddLogListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Warning) warnings.push_back(line);
  });
  {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.ok());
    // Two sizes and several calls for each still have to produce a single warning, so it is given
    // per family and not per opened size.
    for (int size : {12, 30}) {
      const TextStyle style{.font = "NoSuchFont", .pixelSize = size};
      ASSERT_GE(fonts.FaceCount(style), 1);
      EXPECT_TRUE(fonts.Provides(style, 0, U'A'));
      EXPECT_GT(fonts.Width(style, 0, "ABC"), 0);
      EXPECT_GT(fonts.Metrics(style, 0).ascent, 0);
    }
  }
  // Removed after the library is destroyed, so a warning from its teardown would be counted, and
  // before the captured vector goes away.
  RemoveLogListener(listener);
  SetLogEcho(true);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("NoSuchFont"), std::string::npos);
}

TEST(FontLibrary, ALabelFontIsFollowedByTheFallbacksForTheScriptsItLacks) {
  FontLibrary fonts;
  const TextStyle thai{.font = "NotoSansThai", .pixelSize = 20};
  EXPECT_TRUE(fonts.Provides(thai, 0, U'\u0E01'));
  EXPECT_FALSE(fonts.Provides(thai, 0, U'5')) << "the Thai face has no digits";
  bool digit = false, kana = false;
  // Starts at 1 because face 0 is the Thai font itself; the digit and the kana may come from
  // different fallbacks.
  for (int face = 1; face < fonts.FaceCount(thai); ++face) {
    digit = digit || fonts.Provides(thai, face, U'5');
    kana = kana || fonts.Provides(thai, face, U'\u30EC');
  }
  EXPECT_TRUE(digit);
  EXPECT_TRUE(kana);
}

TEST(FontLibrary, SizesPastTheLargestDrawMeasureAsTheLargest) {
  FontLibrary fonts;
  const TextStyle largest{.font = "DejaVuSans", .pixelSize = FontLibrary::kMaxPixelSize};
  const int width = fonts.Width(largest, 0, "GearHead");
  // Guards the comparisons below, which would also hold if every width were zero.
  ASSERT_GT(width, 0);
  // The first size is just past the limit and the others are far beyond it; all must give the
  // width and line skip of the largest size.
  for (int size : {FontLibrary::kMaxPixelSize + 1, 13199, 289830}) {
    const TextStyle huge{.font = "DejaVuSans", .pixelSize = size};
    EXPECT_EQ(fonts.Width(huge, 0, "GearHead"), width) << size;
    EXPECT_EQ(fonts.Metrics(huge, 0).lineSkip, fonts.Metrics(largest, 0).lineSkip) << size;
  }
}

TEST(FontLibrary, CollectedFontsOpenAgainWhenAskedAndKeptOnesStayUsable) {
  FontLibrary fonts;
  const TextStyle kept{.font = "DejaVuSans", .pixelSize = 20};
  const TextStyle dropped{.font = "DejaVuSans", .pixelSize = 44, .bold = true};
  const TextStyle cjk{.font = "NotoSansCJKjp", .pixelSize = 20};  // shares nothing with the others
  const int keptWidth = fonts.Width(kept, 0, "LEVEL 1");
  const int droppedWidth = fonts.Width(dropped, 0, "LEVEL 1");
  ASSERT_TRUE(fonts.Provides(cjk, 0, U'\u30EC'));
  // All three styles were used just before this call. Only the kept one is used between it and the
  // next Collect, which leaves the other two unused for a whole interval.
  fonts.Collect();
  EXPECT_EQ(fonts.Width(kept, 0, "LEVEL 1"), keptWidth);
  fonts.Collect();  // the bold size and the CJK face were not asked for since the last one
  EXPECT_EQ(fonts.Width(kept, 0, "LEVEL 1"), keptWidth);
  // An equal width shows that the font opened again is the same face at the same size, not a
  // fallback.
  EXPECT_EQ(fonts.Width(dropped, 0, "LEVEL 1"), droppedWidth);
  EXPECT_TRUE(fonts.Provides(cjk, 0, U'\u30EC'));
}

}  // namespace
}  // namespace rl
