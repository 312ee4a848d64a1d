// The whole frame as it leaves the renderer: the demo scene's colours, and screenshots as files.
#include "gl_fixture.h"
#include "platform/app/automation.h"
#include "platform/app/script_runner.h"
#include "platform/render/demo_scene.h"
#include "platform/render/png.h"
#include "platform/render/screenshot_command.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

namespace rl {
namespace {

using testing::GlTest;
using testing::Near;
using testing::Rgb;
using testing::ToRgb;

// Runs whole frames through the hidden GL window and checks what comes out, first as pixels read
// back, then as PNG files. The GL tests build a scene, call Draw to run a frame and probe it with
// At, which counts rows from the bottom. The file tests write that frame, read it back and
// compare. The last two suites draw nothing: one runs the screenshot command without a renderer,
// the other hands the PNG functions bad paths and an empty picture.
class FrameOutputTest : public GlTest {};

// A broken renderer shows here first: sky at the top, road in the middle, the green panel.
TEST_F(FrameOutputTest, DemoSceneShowsSkyRoadAndPanel) {
  BuildRenderDemo();
  Frames(2);
  PixelBuffer p = Draw();
  using namespace demo_colors;
  Rgb sky = At(p, kWidth / 2, kHeight - 2);
  EXPECT_GT(sky.b, 180) << "blue sky " << sky;
  // A white or grey sky would pass the blue check alone, so blue must also lead red clearly.
  EXPECT_GT(sky.b - sky.r, 60) << "blue sky " << sky;
  // The road's asphalt, by the median of a strip so a lane line in it does not count.
  std::vector<Rgb> strip;
  // Takes 40 samples, x 60 to 99 at height 96. After the sort by brightness, index 20 is the
  // median, so a bright line narrower than half the strip cannot reach it.
  for (int x = kWidth / 2 - 20; x < kWidth / 2 + 20; ++x) strip.push_back(At(p, x, kHeight * 2 / 5));
  std::sort(strip.begin(), strip.end(), [](Rgb a, Rgb b) { return a.r + a.g + a.b < b.r + b.g + b.b; });
  Rgb road = strip[strip.size() / 2];
  EXPECT_LT(std::abs(road.r - road.g), 12) << "grey road " << road;
  EXPECT_LT(std::abs(road.b - road.g), 16) << "grey road " << road;
  EXPECT_GT(road.r, 30) << road;
  EXPECT_LT(road.r, 130) << road;
  // The panel sits 330 of 2340 reference units below the top.
  int panelY = kHeight - static_cast<int>(kHeight * 330.0f / 2340.0f);
  // With 240 rows the offset is 33.8, cut to 33, so the probe sits at x 20, height 207.
  EXPECT_TRUE(Near(At(p, kWidth / 8, panelY), ToRgb({kPanel[0], kPanel[1], kPanel[2]}), 10)) << "panel";
  EXPECT_GT(renderer().stats().drawCalls, 10);
}

TEST_F(FrameOutputTest, ScreenshotIsAPngOfTheFrame) {
  MakeCamera({0, 0, 1, 1});
  Box({0, 0, 5}, Color::Red());
  PixelBuffer frame = Draw();
  const std::string path = (std::filesystem::temp_directory_path() / "redline_render_test_shot.png").string();
  std::string error;
  ASSERT_TRUE(WritePng(path, frame, error)) << error;
  PixelBuffer back;
  ASSERT_TRUE(ReadPng(path, back, error)) << error;
  EXPECT_EQ(back.width, kWidth);
  EXPECT_EQ(back.height, kHeight);
  // PNG is lossless, so the bytes must match exactly, alpha included.
  EXPECT_EQ(back.rgba, frame.rgba);
  EXPECT_TRUE(Near(At(back, kWidth / 2, kHeight / 2), {255, 0, 0}));
  EXPECT_TRUE(Near(At(back, 1, kHeight - 2), {0, 0, 255})) << "rows run from the top in the file";
  std::filesystem::remove(path);
}

TEST_F(FrameOutputTest, ScreenshotCommandWritesTheLastFrame) {
  MakeCamera({0, 1, 0, 1});
  // The command saves a frame that has already been drawn, so one has to run before it.
  Draw();
  RegisterScreenshotCommand(engine(), &renderer());
  std::ostringstream out, err;
  ScriptRunner runner(engine(), 1.0 / 60.0, out, err);
  const std::string path = (std::filesystem::temp_directory_path() / "redline_script_shot.png").string();
  runner.RunLine("screenshot " + path);
  PixelBuffer back;
  std::string error;
  ASSERT_TRUE(ReadPng(path, back, error)) << error;
  EXPECT_TRUE(Near(At(back, 5, 5), {0, 255, 0}));
  std::filesystem::remove(path);
}

class ScreenshotWithoutWindowTest : public testing::EngineTest {};

TEST_F(ScreenshotWithoutWindowTest, IsABadScriptLineNotASilentSuccess) {
  // With a null renderer the command's line must end in a ScriptError that mentions the window.
  RegisterScreenshotCommand(engine(), nullptr);
  std::ostringstream out, err;
  ScriptRunner runner(engine(), 1.0 / 60.0, out, err);
  const std::string path = (std::filesystem::temp_directory_path() / "redline_headless_shot.png").string();
  try {
    runner.RunLine("screenshot " + path);
    ADD_FAILURE() << "a headless screenshot must fail";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.exitCode(), 2);
    EXPECT_NE(std::string(e.what()).find("window"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PngTest, UnwritablePlacesAndEmptyFramesAreReportedNotIgnored) {
  PixelBuffer one{1, 1, {255, 0, 0, 255}};
  std::string error;
  EXPECT_FALSE(WritePng("/nonexistent-dir/shot.png", one, error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
  // Cleared so that the later check sees the second call's message, not the first one's.
  error.clear();
  EXPECT_FALSE(WritePng("/tmp/empty.png", PixelBuffer{}, error));
  EXPECT_FALSE(error.empty());
  PixelBuffer out;
  EXPECT_FALSE(ReadPng("/nonexistent-dir/shot.png", out, error));
}

}  // namespace
}  // namespace rl
