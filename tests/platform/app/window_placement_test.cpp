// Where the window opens and how the picture sits in it: the largest window of the game's shape
// on the display, remembered places that still make sense, the letterbox outside the layouts'
// shapes, and a remembered-place file that may hold anything.
#include "platform/app/window_placement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rl {
namespace {

// Checks where the game window opens and how its picture is fitted. Tables of cases go through
// calculations that take rectangles and sizes and hand back a rectangle or a yes or no, so no
// display is needed. The file tests share a fixture that gives each test its own temporary folder,
// where they save or write a placement and load it back. A load that finds nothing usable returns
// an empty optional, while a failed save returns false and fills an error text.
TEST(FitPortraitWindow, TakesTheDisplaysWholeHeightInTheGamesShapeCentred) {
  struct Case {
    const char* what;
    IntRect usable;
    FrameInsets frame;
    IntRect expected;
  };
  const Case cases[] = {
      {"1366 x 768 laptop", {0, 0, 1366, 768}, {}, {506, 0, 354, 768}},
      {"1920 x 1080 under a 40 px panel", {0, 40, 1920, 1040}, {}, {720, 40, 480, 1040}},
      {"a title bar and borders come off the room", {0, 0, 1920, 1080}, {30, 2, 2, 2}, {718, 30, 483, 1048}},
      {"a narrow portrait display is filled across instead", {0, 0, 400, 1200}, {}, {0, 167, 400, 866}},
      {"a display to the right keeps its origin", {1920, 0, 1280, 1024}, {}, {2324, 0, 472, 1024}},
  };
  // Sizes round down. In the title bar case the frame leaves 1916 x 1048 of room, 1048 * 540 /
  // 1170 gives a width of 483, and half the spare width plus the 2 px border puts x at 716 + 2 =
  // 718.
  for (const Case& c : cases) EXPECT_EQ(FitPortraitWindow(c.usable, 540, 1170, c.frame), c.expected) << c.what;
}

TEST(PlacementFits, ARememberedWindowMustBeReachableOnADisplayOfToday) {
  const std::vector<IntRect> displays{{0, 0, 1920, 1080}, {1920, 0, 1366, 768}};
  struct Case {
    const char* what;
    IntRect window;
    bool fits;
  };
  // The limit is half the window's width. The second display ends at 1920 + 1366 = 3286, so at x
  // 3046 exactly 240 of 480 px still show, and at 3047 only 239 do.
  const Case cases[] = {
      {"where it opened", {720, 0, 480, 1040}, true},
      {"on the second display", {2400, 0, 354, 768}, true},
      {"half off the right edge of the second display", {3046, 100, 480, 600}, true},
      {"more than half off", {3047, 100, 480, 600}, false},
      {"its title strip above the top", {720, -30, 480, 600}, false},
      {"on a display unplugged since", {4000, 0, 480, 1040}, false},
      {"taller than the display it is on", {2400, 0, 480, 1040}, false},
      {"too small to use", {100, 100, 60, 130}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PlacementFits(c.window, displays), c.fits) << c.what;
  EXPECT_FALSE(PlacementFits({0, 0, 480, 1040}, {})) << "no display known";
}

TEST(LetterboxViewport, KeepsThePictureBetweenATabletAndATallPhone) {
  struct Case {
    const char* what;
    int width, height;
    IntRect expected;
  };
  // Shapes from 9:21 to 3:4 fill the drawable, and beyond them the nearest limit is used. 1920 x
  // 1080 is too wide, so the picture is 1080 * 3 / 4 = 810 wide with (1920 - 810) / 2 = 555 on its
  // left.
  const Case cases[] = {
      {"the game's own shape", 540, 1170, {0, 0, 540, 1170}},
      {"9:16", 720, 1280, {0, 0, 720, 1280}},
      {"3:4 tablet, the widest", 1536, 2048, {0, 0, 1536, 2048}},
      {"9:21, the tallest", 900, 2100, {0, 0, 900, 2100}},
      {"a landscape fullscreen gets bars left and right", 1920, 1080, {555, 0, 810, 1080}},
      {"a very tall window gets bars above and below", 400, 1200, {0, 133, 400, 933}},
      {"an empty drawable is one pixel", 0, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(LetterboxViewport(c.width, c.height), c.expected) << c.what;
}

class PlacementFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder a test: ctest runs the tests of this file side by side.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           (std::string("redline_window_placement_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // SetUp does not create the profile folder, so a save has to make it.
  std::filesystem::path File() const { return dir_ / "profile" / "window.json"; }
  void Write(const std::string& text) {
    std::filesystem::create_directories(File().parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // test loads it. Opening it also drops what the file held before.
    std::ofstream(File(), std::ios::binary) << text;
  }
  std::filesystem::path dir_;
};

TEST_F(PlacementFile, KeepsTheWindowsPlaceAndFullscreenInTheProfileFolder) {
  std::string error;
  ASSERT_TRUE(SaveWindowPlacement(File(), {{12, 34, 480, 1040}, true}, error)) << error;
  const std::optional<WindowPlacement> back = LoadWindowPlacement(File());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rect, (IntRect{12, 34, 480, 1040}));
  EXPECT_TRUE(back->fullscreen);
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
}

TEST_F(PlacementFile, AnythingElseInTheFileIsNoPlacement) {
  EXPECT_FALSE(LoadWindowPlacement(File())) << "no file yet";
  const char* const bad[] = {
      "",
      "not json",
      "[1, 2, 3, 4]",
      R"({"x": 1, "y": 2, "width": 480})",
      R"({"x": 1, "y": 2, "width": 480, "height": "tall"})",
      R"({"x": 1, "y": 2, "width": 0, "height": 1040})",
      R"({"x": 1, "y": 2, "width": -480, "height": 1040})",
      R"({"x": 1e300, "y": 2, "width": 480, "height": 1040})",
      R"({"x": 99999999999, "y": 2, "width": 480, "height": 1040})",
  };
  for (const char* text : bad) {
    Write(text);
    EXPECT_FALSE(LoadWindowPlacement(File())) << text;
  }
  Write(R"({"x": 1, "y": 2, "width": 480, "height": 1040, "fullscreen": "yes", "other": 1})");
  const std::optional<WindowPlacement> lenient = LoadWindowPlacement(File());
  ASSERT_TRUE(lenient) << "unknown and ill-typed extras are ignored";
  EXPECT_FALSE(lenient->fullscreen);
  // The padding is legal JSON whitespace after a valid placement, so only the file's size can make
  // this load fail.
  Write(R"({"x": 1, "y": 2, "width": 480, "height": 1040})" + std::string(8000, ' '));
  EXPECT_FALSE(LoadWindowPlacement(File())) << "a file far too large to be a placement";
}

TEST_F(PlacementFile, AFolderThatCannotBeMadeIsReported) {
  // Creates window.json as a plain file, which the save below then needs as a folder.
  Write("");
  std::string error;
  // The profile "folder" is a file: nothing can be stored below it.
  EXPECT_FALSE(SaveWindowPlacement(File() / "window.json", {{0, 0, 480, 1040}, false}, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace rl
