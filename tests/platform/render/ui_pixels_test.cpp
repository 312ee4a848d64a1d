// The screen canvases over the world: images, fills, slicing, draw order and text.
#include "gl_fixture.h"
#include "platform/render/generated_sprites.h"
#include "platform/scene/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace rl {
namespace {

using testing::GlTest;
using testing::Near;
using testing::Rgb;
using testing::ToRgb;

// Draws canvases through the GL renderer and judges them by the pixels that come back. SetUp
// registers the sprites, then makes a camera that clears to blue and a canvas; tests hang widgets
// on it with Widget, call Draw, and look at single points with At and Near or count changed pixels
// with Inked. Screen positions have their origin at the lower left of a 160 by 240 picture. Since
// Inked compares with the blue background, the camera colour and that helper must change together.
// Tests that loop over labels or world canvases destroy each one and run a frame before the next.
class UiPixelsTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip or fatal failure in the base only leaves the base's function, so without this check
    // the scene would be built with no renderer ready.
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterGeneratedSprites();
    MakeCamera({0, 0, 1, 1});
    GameObject* go = GameObject::Create<RectTransform>("Canvas");
    go->AddComponent<Canvas>();
    canvas_ = &go->transform();
  }

  /// A widget centred at (x, y) screen pixels, one canvas unit per pixel.
  template <class T>
  T& Widget(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
    // Without a parent the widget goes on the shared canvas. Both anchors sit at the parent's
    // lower-left corner, so the centre is measured from there: {80, 120} with size {40, 40} covers
    // x 60 to 100 and y 100 to 140.
    GameObject* go = GameObject::Create<RectTransform>(name, parent ? parent : canvas_);
    auto* rt = RectTransform::Of(go->transform());
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    return *go->AddComponent<T>();
  }

  /// Pixels inside `box` (lower-left x, y, width, height) that differ from the background.
  int Inked(const PixelBuffer& p, int x0, int y0, int w, int h) {
    // The far edges are exclusive. The tolerance of 30 keeps faint edge pixels, nearly blue still,
    // from counting as ink.
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        if (!Near(At(p, x, y), {0, 0, 255}, 30)) ++n;
    return n;
  }

  // Belongs to the scene, not to the test; stays null if SetUp returns early.
  Transform* canvas_ = nullptr;
};

TEST_F(UiPixelsTest, ImageCoversItsRectangleInItsColour) {
  Widget<Image>("Red", {80, 120}, {40, 40}).color = Color::Red();
  PixelBuffer p = Draw();
  EXPECT_TRUE(Near(At(p, 80, 120), {255, 0, 0}));
  // Two pixels inside the lower-left corner at (60, 100); the blue probes below lie five pixels
  // outside the top and left edges.
  EXPECT_TRUE(Near(At(p, 62, 102), {255, 0, 0}));
  EXPECT_TRUE(Near(At(p, 80, 145), {0, 0, 255}));
  EXPECT_TRUE(Near(At(p, 55, 120), {0, 0, 255}));
}

TEST_F(UiPixelsTest, AlphaBlendsOverTheWorld) {
  Widget<Image>("Veil", {80, 120}, {40, 40}).color = Color(1, 0, 0, 0.5f);
  // Half red over full blue leaves about 128 of each.
  EXPECT_TRUE(Near(At(Draw(), 80, 120), {128, 0, 128}, 14));
}

TEST_F(UiPixelsTest, FilledImagesShowOnlyTheirShare) {
  // A 100 × 100 image centred at (80, 120); probes a quarter of the way in from each side.
  struct Case {
    const char* name;
    Image::FillMethod method;
    // Its meaning depends on the method: 0 is left for horizontal and bottom for radial 360, while
    // 1 is right for horizontal and top for vertical.
    int origin;
    float amount;
    bool clockwise;
    bool leftLow, leftHigh, rightLow, rightHigh;  // lower-left, upper-left, lower-right, upper-right
  };
  using M = Image::FillMethod;
  // The radial amounts lie a little past round shares, so no probe sits on the edge of the fill.
  // For radial 90 the pivot is the corner (30, 70): the upper-right probe is at 45 degrees, and
  // 0.55 sweeps 49.5 degrees down from the vertical, just past it, but stops short of the
  // lower-right probe at about 18 degrees.
  const Case cases[] = {
      {"horizontal from the left, half", M::Horizontal, 0, 0.5f, true, true, true, false, false},
      {"horizontal from the right, half", M::Horizontal, 1, 0.5f, true, false, false, true, true},
      {"vertical from the top, half", M::Vertical, 1, 0.5f, true, false, true, false, true},
      {"radial 360 from the bottom clockwise, a quarter", M::Radial360, 0, 0.26f, true, true, false, false, false},
      {"radial 360 from the bottom anticlockwise, a quarter", M::Radial360, 0, 0.26f, false, false, false, true, false},
      {"radial 360, three quarters", M::Radial360, 0, 0.76f, true, true, true, false, true},
      {"radial 90 from the lower left, over half", M::Radial90, 0, 0.55f, true, true, true, false, true},
      {"nothing", M::Radial360, 0, 0.0f, true, false, false, false, false},
      {"all", M::Horizontal, 0, 1.0f, true, true, true, true, true},
  };
  Image& image = Widget<Image>("Gauge", {80, 120}, {100, 100});
  image.color = Color::Red();
  image.type = Image::Type::Filled;
  // One image serves all cases, so each case sets every field that the fill depends on.
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    image.fillClockwise = c.clockwise;
    PixelBuffer p = Draw();
    // Near returns an AssertionResult; the conditional turns it into the plain bool that EXPECT_EQ
    // compares with the table.
    auto red = [&](int x, int y) { return Near(At(p, x, y), {255, 0, 0}, 20) ? true : false; };
    EXPECT_EQ(red(55, 95), c.leftLow) << c.name << ": lower left";
    EXPECT_EQ(red(55, 145), c.leftHigh) << c.name << ": upper left";
    EXPECT_EQ(red(105, 95), c.rightLow) << c.name << ": lower right";
    EXPECT_EQ(red(105, 145), c.rightHigh) << c.name << ": upper right";
  }
}

TEST_F(UiPixelsTest, SlicedPanelKeepsRoundCornersAtAnySize) {
  // Covers x 10 to 150 and y 90 to 150, so (11, 91) below lies in the very corner, while (80, 92)
  // and (12, 120) lie just inside straight edges.
  Image& panel = Widget<Image>("Panel", {80, 120}, {140, 60});
  panel.sprite = Sprite::Load("Sprites/Panel");
  panel.type = Image::Type::Sliced;
  panel.color = Color::Green();
  PixelBuffer p = Draw();
  EXPECT_TRUE(Near(At(p, 80, 120), {0, 255, 0}));
  EXPECT_TRUE(Near(At(p, 80, 92), {0, 255, 0})) << "the straight edge reaches the border";
  EXPECT_TRUE(Near(At(p, 11, 91), {0, 0, 255})) << "the corner is cut round";
  EXPECT_TRUE(Near(At(p, 12, 120), {0, 255, 0}));
}

TEST_F(UiPixelsTest, LaterSiblingsDrawOnTopAndChildrenOverParents) {
  Image& back = Widget<Image>("Back", {80, 120}, {60, 60});
  back.color = Color::Red();
  // Measured from its parent's lower-left corner, {30, 30} is the middle of the 60 by 60 parent.
  // The child covers x 70 to 90 and the later sibling starts at 80, so 75 shows the child alone.
  Widget<Image>("Child", {30, 30}, {20, 20}, &back.transform()).color = Color::White();
  Widget<Image>("Front", {100, 120}, {40, 40}).color = Color::Green();
  PixelBuffer p = Draw();
  EXPECT_TRUE(Near(At(p, 60, 120), {255, 0, 0}));
  EXPECT_TRUE(Near(At(p, 75, 120), {255, 255, 255})) << "the child over its parent";
  EXPECT_TRUE(Near(At(p, 105, 120), {0, 255, 0})) << "the later sibling over the earlier one";
}

TEST_F(UiPixelsTest, OverlappingImagesOfManyTexturesKeepTheirOrder) {
  // Ten overlapping images with plain textures, the last reusing the first's: each shows its own
  // texture and covers the one before it, however the painter groups them.
  const Color colours[] = {Color::Red(),          Color::Green(),       Color::White(),       Color(1, 1, 0, 1),
                           Color(0, 1, 1, 1),     Color(1, 0, 1, 1),    Color(0.5f, 0, 0, 1), Color(0, 0.5f, 0, 1),
                           Color(0.5f, 0.5f, 0.5f, 1)};
  constexpr int kImages = 10;
  for (int i = 0; i < kImages; ++i) {
    const std::string name = "Tests/Plain" + std::to_string(i % 9);
    // The tenth image takes name 0 again and finds the texture registered in the first round.
    if (i < 9) {
      auto texture = std::make_shared<Texture2D>(4, 4, name);
      texture->Fill([c = colours[i]](float, float) { return c; });
      Resources::Register<Texture2D>(name, texture);
    }
    // 24 pixels wide, 14 apart: the next image leaves the left 14 pixels showing.
    Widget<Image>(name, {14.0f + 14.0f * static_cast<float>(i), 120}, {24, 24}).sprite.name = name;
  }
  // Clear of everything drawn after the first image: it joins the first image's call.
  Widget<Image>("Apart", {80, 200}, {24, 24}).sprite.name = "Tests/Plain0";
  PixelBuffer p = Draw();
  // The tenth image has the first one's texture but overlaps the ninth, so drawing it in the first
  // call would put it underneath. The separate image overlaps nothing and can join that call, so
  // eleven images make ten calls.
  EXPECT_EQ(renderer().stats().drawCalls, kImages) << "one call per texture run, the clear one joined";
  EXPECT_TRUE(Near(At(p, 80, 200), ToRgb(colours[0]), 3));
  // Image i starts at x 2 + 14i and the next one at 16 + 14i, so the probe at 9 + 14i is in the
  // middle of the strip left showing.
  for (int i = 0; i < kImages; ++i)
    EXPECT_TRUE(Near(At(p, 9 + 14 * i, 120), ToRgb(colours[i % 9]), 3)) << "image " << i << " over the one before";
}

TEST_F(UiPixelsTest, TextInksOnlyInsideItsBox) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"latin", "HELLO 42"}, {"arabic", "سباق"}, {"rich", "<color=#ff0000>RED</color> and <b>bold</b>"}};
  for (const Case& c : cases) {
    Text& t = Widget<Text>("Label", {80, 120}, {140, 40});
    t.text = c.text;
    t.fontSize = 20;
    t.color = Color::White();
    t.alignment = TextAnchor::MiddleCenter;
    PixelBuffer p = Draw();
    EXPECT_GT(Inked(p, 10, 100, 140, 40), 40) << c.name;
    // The box spans y 100 to 140. Counting rows 0 to 98 here and from 141 up in the next check
    // leaves a row of slack at each edge.
    EXPECT_EQ(Inked(p, 0, 0, kWidth, 99), 0) << c.name << ": below the box";
    EXPECT_EQ(Inked(p, 0, 141, kWidth, kHeight - 141), 0) << c.name << ": above the box";
    Object::Destroy(&t.gameObject());
    // Lets the destruction take effect, so the next label is drawn alone.
    Frames(1);
  }
}

TEST_F(UiPixelsTest, AlignmentPlacesTheTextInItsBox) {
  Text& t = Widget<Text>("Label", {80, 120}, {140, 100});
  t.text = "Hi";
  t.fontSize = 20;
  struct Case {
    TextAnchor anchor;
    bool inTopLeftQuarter;
  };
  for (Case c : {Case{TextAnchor::UpperLeft, true}, Case{TextAnchor::LowerRight, false}}) {
    t.alignment = c.anchor;
    PixelBuffer p = Draw();
    // The box spans x 10 to 150 and y 70 to 170; this is its upper-left quarter and the next check
    // its lower-right one. Each anchor must ink one and leave the other empty.
    EXPECT_EQ(Inked(p, 10, 120, 70, 50) > 0, c.inTopLeftQuarter);
    EXPECT_EQ(Inked(p, 80, 70, 70, 50) > 0, !c.inTopLeftQuarter);
  }
}

TEST_F(UiPixelsTest, BestFitShrinksLongTextIntoItsBox) {
  Text& t = Widget<Text>("Label", {80, 120}, {100, 30});
  t.text = "A LONG LONG CAPTION";
  t.fontSize = 40;
  // Without wrapping the caption stays on one line, so only a smaller font can make it fit the
  // width of 100.
  t.horizontalOverflow = HorizontalWrapMode::Overflow;
  t.resizeTextForBestFit = true;
  t.resizeTextMinSize = 6;
  t.resizeTextMaxSize = 40;
  t.alignment = TextAnchor::MiddleCenter;
  PixelBuffer p = Draw();
  EXPECT_GT(Inked(p, 30, 105, 100, 30), 20);
  // The text is centred and would spill equally on both sides, so the left side alone is enough to
  // check.
  EXPECT_EQ(Inked(p, 0, 0, 29, kHeight), 0) << "nothing spills out on the left";
}

// A label of several colours is still one text: it wraps inside its box as plain text does.
TEST_F(UiPixelsTest, RichTextOfSeveralColoursWrapsInsideItsBox) {
  Text& t = Widget<Text>("Label", {80, 120}, {120, 120});  // x 20 to 140, y 60 to 180
  t.text = "<color=#ff0000>RED RED</color> <color=#00ff00>GREEN GREEN GREEN</color>";
  t.fontSize = 16;
  t.alignment = TextAnchor::UpperLeft;
  PixelBuffer p = Draw();
  auto red = [](Rgb c) { return c.r > 150 && c.g < 90; };
  auto green = [](Rgb c) { return c.g > 150 && c.r < 90; };
  EXPECT_EQ(Inked(p, 141, 0, kWidth - 141, kHeight), 0) << "nothing beyond the right edge";
  int redTop = 0, greenTop = 0, greenBelow = 0;
  for (int y = 60; y <= 180; ++y)
    for (int x = 20; x < 140; ++x) {
      Rgb c = At(p, x, y);
      // Rows above 160 hold the first line of 16 pixel text and those below 150 the later lines.
      // The band between is left out, as letters of either may reach into it.
      if (y > 160) {
        redTop += red(c) ? 1 : 0;
        greenTop += green(c) ? 1 : 0;
      } else if (y < 150) {
        greenBelow += green(c) ? 1 : 0;
      }
    }
  EXPECT_GT(redTop, 20) << "the red words open the first line";
  EXPECT_EQ(greenTop, 0) << "the green words do not fit beside them";
  EXPECT_GT(greenBelow, 40) << "the green words go on the lines below";
}

TEST_F(UiPixelsTest, LineSpacingSpreadsTheLines) {
  Text& t = Widget<Text>("Label", {80, 120}, {140, 220});
  t.text = "AB\nCD";
  t.fontSize = 20;
  t.alignment = TextAnchor::UpperLeft;
  auto lowestInk = [&](float spacing) {
    t.lineSpacing = spacing;
    PixelBuffer p = Draw();
    // Searches upwards from the bottom row, so the first row with ink is the foot of the second
    // line. The text hangs from the top of its box, so wider spacing moves that row down.
    for (int y = 0; y < kHeight; ++y)
      if (Inked(p, 0, y, kWidth, 1) > 0) return y;
    return kHeight;
  };
  const int single = lowestInk(1.0f), twice = lowestInk(2.0f), half = lowestInk(0.5f);
  // DejaVu Sans at 20 pixels puts its baselines 23 pixels apart.
  EXPECT_NEAR(single - twice, 23, 3);
  // Half of 23 is 11.5, so half spacing lifts the second line by about 12 rows.
  EXPECT_NEAR(half - single, 12, 3);
}

TEST_F(UiPixelsTest, BestFitLeavesTheHeightAloneWhereTheTextMayRunOverIt) {
  Text& t = Widget<Text>("Label", {80, 120}, {140, 8});
  t.text = "HI";
  t.fontSize = 30;
  t.resizeTextForBestFit = true;
  t.resizeTextMinSize = 6;
  t.resizeTextMaxSize = 30;
  t.alignment = TextAnchor::MiddleCenter;
  auto inkRows = [&] {
    PixelBuffer p = Draw();
    int rows = 0;
    for (int y = 0; y < kHeight; ++y) rows += Inked(p, 0, y, kWidth, 1) > 0 ? 1 : 0;
    return rows;
  };
  // When the text may run over the height, best fit looks at the width alone, and two letters at
  // size 30 fit easily in 140. With Truncate below, the 8 pixel height counts as well.
  t.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_GT(inkRows(), 18) << "full size: capitals of 30 pixels stand about 22 tall";
  t.verticalOverflow = VerticalWrapMode::Truncate;
  EXPECT_LE(inkRows(), 8) << "shrunk into the 8 pixels";
}

TEST_F(UiPixelsTest, WorldSpaceCanvasesShowWhereTheyStandInTheWorld) {
  struct Case {
    const char* name;
    Vector3 at;
    bool seen;
  };
  const Case cases[] = {{"in front of the camera", {0, 0, 5}, true}, {"behind the camera", {0, 0, -5}, false}};
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create<RectTransform>("Name Tag");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    auto* rt = RectTransform::Of(go->transform());
    rt->sizeDelta = {100, 100};
    rt->localPosition = c.at;
    rt->localScale = Vector3(0.01f);  // a metre across
    // {50, 50} is the middle of the 100 unit canvas, which puts the tag on the camera's axis, in
    // front of it or behind.
    Image& tag = Widget<Image>("Tag", {50, 50}, {100, 100}, &go->transform());
    tag.color = Color::Red();
    PixelBuffer p = Draw();
    EXPECT_EQ(Near(At(p, kWidth / 2, kHeight / 2), {255, 0, 0}) ? true : false, c.seen) << c.name;
    // The corner stays blue, so the tag has its size in the world and is not stretched over the
    // screen.
    EXPECT_TRUE(Near(At(p, 5, 5), {0, 0, 255})) << c.name;
    Object::Destroy(go);
    Frames(1);
  }
}

TEST_F(UiPixelsTest, TransparentGraphicsDrawNothing) {
  Widget<Image>("Gone", {80, 120}, {40, 40}).color = Color(1, 0, 0, 0);
  Text& t = Widget<Text>("Quiet", {80, 120}, {140, 40});
  t.text = "HIDDEN";
  t.color = Color(1, 1, 1, 0);
  // Counts the whole picture, so neither the image nor the text may leave a trace at zero alpha.
  EXPECT_EQ(Inked(Draw(), 0, 0, kWidth, kHeight), 0);
}

}  // namespace
}  // namespace rl
