// Layout: the scaler's answer for a screen, rectangles placed by anchors on screens of several
// sizes, the horizontal layout's padding, spacing and alignment, and components added, destroyed
// or switched off after a first layout (the walk remembers what each widget carries).
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

#include <gmock/gmock.h>

#include <ostream>

namespace rl::testing {
namespace {

// Tolerance for positions and sizes, in pixels or canvas units. Table values such as 978.29 are
// rounded to two decimals and may be up to 0.005 off, so a limit tighter than that would fail on
// the rounding alone.
constexpr float kPx = 0.01f;

// Compares the four parts with EXPECT rather than ASSERT, so a wrong rectangle reports every part
// that is off, under the name given in what. A rectangle is its left and bottom edges, then width
// and height, with y growing upwards.
void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kPx) << what << " x";
  EXPECT_NEAR(actual.y, expected.y, kPx) << what << " y";
  EXPECT_NEAR(actual.width, expected.width, kPx) << what << " width";
  EXPECT_NEAR(actual.height, expected.height, kPx) << what << " height";
}

struct ScaleCase {
  int width, height;
  float match;             // 0 by width, 1 by height
  float scale;             // canvas units to pixels
  float canvasW, canvasH;  // the screen in canvas units
};

// GoogleTest finds this by argument-dependent lookup and describes a failing case with it; without
// it a plain struct like this is printed as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << " match " << c.match;
}

// WithParamInterface adds the parameter to a fixture that already has ::testing::Test as a base
// through UiTest; TestWithParam would bring in a second one.
class ScalerByScreen : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScalerByScreen, ScalesTheReferenceLayoutToTheScreen) {
  const ScaleCase& c = GetParam();
  Screen::Set(c.width, c.height);
  Canvas& canvas = MakeCanvas();
  auto* scaler = canvas.gameObject().AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = c.match;
  // No frame runs between the settings and these reads, so the scale and the canvas size have to
  // follow the current screen and scaler at the moment they are asked for.
  EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
  EXPECT_NEAR(canvas.canvasSize().x, c.canvasW, kPx);
  EXPECT_NEAR(canvas.canvasSize().y, c.canvasH, kPx);
  // In pixels the root covers the whole screen whatever the scale, as canvas size times scale
  // gives the screen back: 978.29 × 1.10397 ≈ 1080.
  ExpectRectNear(canvas.rectTransform()->screenRect(), {0, 0, float(c.width), float(c.height)}, "root");
}

// A match between 0 and 1 mixes the two ratios by powers, not by a plain average: scale = (width /
// 1080)^(1 − match) × (height / 1920)^match. For 2160 × 1080 at 0.5 the ratios are 2 and 0.5625,
// and √(2 × 0.5625) = 1.06066, where an average would give 1.28125. The 1080 × 2340 screen runs at
// 0, 0.5 and 1 to pin both ends and the middle.
INSTANTIATE_TEST_SUITE_P(Screens, ScalerByScreen,
                         ::testing::Values(ScaleCase{1080, 1920, 0.5f, 1.0f, 1080, 1920},  // the reference
                                           ScaleCase{720, 1280, 0.5f, 2.0f / 3.0f, 1080, 1920},
                                           ScaleCase{1080, 2340, 0.0f, 1.0f, 1080, 2340},  // tall phone
                                           ScaleCase{1080, 2340, 0.5f, 1.10397f, 978.29f, 2119.62f},
                                           ScaleCase{1080, 2340, 1.0f, 1.21875f, 886.15f, 1920},
                                           ScaleCase{1536, 2048, 0.0f, 1.42222f, 1080, 1440},  // tablet
                                           ScaleCase{1536, 2048, 0.5f, 1.23168f, 1247.08f, 1662.77f},
                                           ScaleCase{2160, 1080, 0.5f, 1.06066f, 2036.47f, 1018.23f}));

TEST_F(UiTest, ScalerModesOtherThanMatching) {
  Screen::Set(1536, 2048);
  Canvas& canvas = MakeCanvas();
  auto* scaler = canvas.gameObject().AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  // The two ratios here are 2048 / 1920 = 1.0667 and 1536 / 1080 = 1.4222. Expand takes the
  // smaller, so the canvas grows past the reference in one direction: 1536 / 1.0667 = 1440 units
  // wide instead of 1080.
  scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;  // the whole layout fits
  EXPECT_NEAR(canvas.ScaleFactor(), 2048.0f / 1920.0f, 1e-4f);
  // Shrink takes the larger ratio, which leaves 2048 / 1.4222 = 1440 units of height out of the
  // reference's 1920.
  scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;  // the screen is covered
  EXPECT_NEAR(canvas.ScaleFactor(), 1536.0f / 1080.0f, 1e-4f);
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2.0f;
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
  // scaleFactor still holds 2 from above, so the answer of 1 has to come from the handling of a
  // zero reference and not from that field.
  scaler->referenceResolution = {0, 0};  // a broken setting must not divide by zero
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
}

// Four anchor presets on a canvas scaled by width from 1080 wide, and a child anchored to the
// corner of the stretched panel.
struct PresetCase {
  int width, height;
  // Expected rectangles in screen pixels, not canvas units, which is why the 720 × 1280 case
  // carries a factor of two thirds throughout.
  Rect centre, topLeft, stretched, bottomBar, cornerOfStretched;
};

void PrintTo(const PresetCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height;
}

class AnchorPresets : public UiTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(AnchorPresets, FollowTheScreen) {
  const PresetCase& c = GetParam();
  Screen::Set(c.width, c.height);
  Canvas& canvas = MakeCanvas();
  auto* scaler = canvas.gameObject().AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  // Matching by width alone keeps the canvas 1080 units wide on these screens and lets its height
  // vary, so the 1080 × 2340 case tests anchors on a canvas taller than the reference.
  scaler->matchWidthOrHeight = 0.0f;
  Transform& root = canvas.transform();
  // With no anchors given the widget sits on the middle of its parent: on the reference screen 540
  // − 100 = 440 and 960 − 50 = 910.
  RectTransform& centre = Widget("centre", root, {.sizeDelta = {200, 100}});
  // Anchor and pivot are both the upper left corner, so the position is the offset between those
  // corners: the top edge is at 1920 − 30 = 1890, and taking off the height of 100 gives y = 1790.
  RectTransform& topLeft = Widget("topLeft", root,
                                  {.anchorMin = {0, 1},
                                   .anchorMax = {0, 1},
                                   .anchoredPosition = {20, -30},
                                   .sizeDelta = {200, 100},
                                   .pivot = {0, 1}});
  // Where the anchors are apart, sizeDelta is added to the span between them instead of being the
  // size: 1080 − 20 = 1060 wide, and the middle pivot leaves 10 free on either side.
  RectTransform& stretched =
      Widget("stretched", root, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-20, -20}});
  // Stretched in x alone. The width is 1080 + 0, but the y anchors coincide, so the height is the
  // 120 of sizeDelta. The pivot at y = 0 puts the lower edge 50 above the screen's.
  RectTransform& bottomBar = Widget("bottomBar", root,
                                    {.anchorMin = {0, 0},
                                     .anchorMax = {1, 0},
                                     .anchoredPosition = {0, 50},
                                     .sizeDelta = {0, 120},
                                     .pivot = {0.5f, 0}});
  // Its parent is the stretched panel, so the panel's inset counts along with its own offset: 1080
  // − 10 − 5 − 50 = 1015 for the left edge.
  RectTransform& corner = Widget(
      "corner", stretched,
      {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-5, -5}, .sizeDelta = {50, 50}, .pivot = {1, 1}});

  ExpectRectNear(centre.screenRect(), c.centre, "centre");
  ExpectRectNear(topLeft.screenRect(), c.topLeft, "top left");
  ExpectRectNear(stretched.screenRect(), c.stretched, "stretched");
  ExpectRectNear(bottomBar.screenRect(), c.bottomBar, "bottom bar");
  ExpectRectNear(corner.screenRect(), c.cornerOfStretched, "corner of stretched");
}

// 720 / 1080, the scale of the second case below.
constexpr float k23 = 2.0f / 3.0f;

// Edges that hang on the far side of the screen are written as a distance from it. In 720 − 65 ×
// k23 the 65 is the panel's inset of 10, the offset of 5 and the width of 50; in 1280 − 130 × k23
// the 130 is the offset of 30 and the height of 100.
INSTANTIATE_TEST_SUITE_P(Screens, AnchorPresets,
                         ::testing::Values(PresetCase{1080,
                                                      1920,
                                                      {440, 910, 200, 100},
                                                      {20, 1790, 200, 100},
                                                      {10, 10, 1060, 1900},
                                                      {0, 50, 1080, 120},
                                                      {1015, 1855, 50, 50}},
                                           PresetCase{720,
                                                      1280,
                                                      {360 - 100 * k23, 640 - 50 * k23, 200 * k23, 100 * k23},
                                                      {20 * k23, 1280 - 130 * k23, 200 * k23, 100 * k23},
                                                      {10 * k23, 10 * k23, 720 - 20 * k23, 1280 - 20 * k23},
                                                      {0, 50 * k23, 720, 120 * k23},
                                                      {720 - 65 * k23, 1280 - 65 * k23, 50 * k23, 50 * k23}},
                                           PresetCase{1080,
                                                      2340,  // taller: the top edge moves up, the width stays
                                                      {440, 1120, 200, 100},
                                                      {20, 2210, 200, 100},
                                                      {10, 10, 1060, 2320},
                                                      {0, 50, 1080, 120},
                                                      {1015, 2275, 50, 50}}));

TEST_F(UiTest, LayoutFollowsAScreenResize) {
  Canvas& canvas = MakeCanvas();
  RectTransform& bar = Widget("bar", canvas.transform(),
                              {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .sizeDelta = {0, 100}, .pivot = {0.5f, 1}});
  // The screen starts at 1000 × 2000, and a canvas without a scaler has one unit to the pixel.
  // This read also lays the bar out once, so the read after the resize would expose a rectangle
  // kept from before.
  ExpectRectNear(bar.screenRect(), {0, 1900, 1000, 100}, "before");
  // No frame runs before the next read, so the new size must count at once: the bar hangs from the
  // top edge at 800 − 100 = 700 and is as wide as the new screen.
  Screen::Set(600, 800);
  ExpectRectNear(bar.screenRect(), {0, 700, 600, 100}, "after");
}

TEST_F(UiTest, RotationAndScaleTurnTheCornersAndTheHitArea) {
  Canvas& canvas = MakeCanvas();
  RectTransform& bar = Widget("bar", canvas.transform(), {.sizeDelta = {200, 20}});
  bar.SetLocalEulerAngles({0, 0, 90});
  bar.localScale = {2, 1, 1};
  // 400 × 20 after scaling, then stood upright about the screen's centre (500, 1000).
  ExpectRectNear(bar.screenRect(), {490, 800, 20, 400}, "upright bar");
  // The two points tell an upright bar from a lying one. Without the turn the bar would span 300
  // to 700 across and 990 to 1010 up, which holds (600, 1000) but not (500, 1190), so a hit test
  // on the unrotated rectangle would get both wrong.
  EXPECT_TRUE(bar.ContainsScreenPoint({500, 1190}));
  EXPECT_FALSE(bar.ContainsScreenPoint({600, 1000}));
}

TEST_F(UiTest, WritingThePositionMovesTheAnchoredPosition) {
  Canvas& canvas = MakeCanvas();
  RectTransform& w = Widget("w", canvas.transform(), {.anchoredPosition = {10, 20}});
  // Settles the pose from the anchors, at (510, 1020), before it is written over. The second call
  // below carries the written pose back to the anchors' terms: (600, 1100) less the anchor point
  // (500, 1000) is (100, 100).
  w.SyncPose();
  w.SetPosition({600, 1100, 0});  // world units are screen pixels on a screen canvas
  w.SyncPose();
  EXPECT_NEAR(w.anchoredPosition.x, 100.0f, kPx);
  EXPECT_NEAR(w.anchoredPosition.y, 100.0f, kPx);
}

// Children 100, 50 and 80 wide (40, 60 and 100 high) in a 500 × 100 group at the screen's centre:
// the group's left edge is at x = 250, its top at y = 1050.
struct RowCase {
  const char* name;
  TextAnchor alignment;
  float lefts[3];  // each child's left edge, from the group's left edge
  float tops[3];   // each child's top edge, down from the group's top edge
};

void PrintTo(const RowCase& c, std::ostream* os) {
  *os << c.name;
}

class HorizontalRow : public UiTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(HorizontalRow, PlacesChildrenBetweenThePaddingsWithSpacing) {
  const RowCase& c = GetParam();
  Canvas& canvas = MakeCanvas();
  RectTransform& group = Widget("group", canvas.transform(), {.sizeDelta = {500, 100}});
  auto* layout = group.gameObject().AddComponent<HorizontalLayoutGroup>();
  layout->padding = {.left = 10, .right = 20, .top = 5, .bottom = 15};
  layout->spacing = 8;
  // Alignment shares out the spare room. Along the row, centred starts at 10 + 224 / 2 = 122 and
  // right-aligned at 10 + 224 = 234; the next child follows at 122 + 100 + 8 = 230. Vertically the
  // children are aligned one by one: centred, the 40-high child has its top at 5 + (80 − 40) / 2 =
  // 25, and the 100-high one at 5 + (80 − 100) / 2 = −5, above the group.
  layout->childAlignment = c.alignment;
  // The last child is taller than the 80 left between the paddings, so the vertical alignment is
  // also tried with negative room to spare.
  const Vector2 sizes[3] = {{100, 40}, {50, 60}, {80, 100}};
  RectTransform* kids[3];
  for (int i = 0; i < 3; ++i) kids[i] = &Widget("child" + std::to_string(i), group, {.sizeDelta = sizes[i]});
  // Runs the layout at once, without playing a frame.
  Canvas::ForceUpdateCanvases();
  for (int i = 0; i < 3; ++i) {
    const Rect r = kids[i]->screenRect();
    EXPECT_NEAR(r.x - 250.0f, c.lefts[i], kPx) << "child " << i;
    // The table measures down from the group's top edge while screen y grows upwards, hence the
    // child's upper edge is subtracted from 1050.
    EXPECT_NEAR(1050.0f - r.yMax(), c.tops[i], kPx) << "child " << i;
    // The group places its children but must not stretch them into the spare width.
    EXPECT_NEAR(r.width, sizes[i].x, kPx) << "child " << i;
  }
}

// Row width 100 + 50 + 80 + 2 × 8 = 246 in 470 between the paddings (224 to spare); 80 high inside.
INSTANTIATE_TEST_SUITE_P(
    Alignments, HorizontalRow,
    ::testing::Values(RowCase{"UpperLeft", TextAnchor::UpperLeft, {10, 118, 176}, {5, 5, 5}},
                      RowCase{"MiddleCenter", TextAnchor::MiddleCenter, {122, 230, 288}, {25, 15, -5}},
                      RowCase{"LowerRight", TextAnchor::LowerRight, {234, 342, 400}, {45, 25, -15}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, HorizontalRowSkipsInactiveChildrenAndPlacesNewOnes) {
  Canvas& canvas = MakeCanvas();
  RectTransform& group = Widget("group", canvas.transform(), {.sizeDelta = {500, 100}});
  auto* layout = group.gameObject().AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 10;
  RectTransform& a = Widget("a", group, {.sizeDelta = {100, 100}});
  RectTransform& hidden = Widget("hidden", group, {.sizeDelta = {100, 100}});
  // A child that is switched off must take up neither its width nor a spacing: b lands at 250 +
  // 100 + 10 = 360, where counting the hidden one would push it to 470.
  hidden.gameObject().SetActive(false);
  RectTransform& b = Widget("b", group, {.sizeDelta = {100, 100}});
  Frames(1);
  EXPECT_NEAR(a.screenRect().x, 250.0f, kPx);
  EXPECT_NEAR(b.screenRect().x, 360.0f, kPx);
  // Joins after a layout has already run, so the group has to pick it up on the next frame, at 360
  // + 100 + 10 = 470.
  RectTransform& late = Widget("late", group, {.sizeDelta = {30, 100}});
  Frames(1);
  EXPECT_NEAR(late.screenRect().x, 470.0f, kPx);
}

TEST_F(UiTest, NegativePaddingPutsTheEndCentresOnTheEdges) {
  // Five 50-wide knobs over a 500-wide bar: padding −25 each side and spacing (500 − 25 − 25 − 150) ÷ 4.
  Canvas& canvas = MakeCanvas();
  RectTransform& bar = Widget("bar", canvas.transform(), {.sizeDelta = {500, 50}});
  auto* layout = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
  layout->padding.left = layout->padding.right = -25;
  // The negative paddings widen the inside to 550; the knobs take 250, and the 300 left over four
  // gaps makes 75. Centres are then 50 + 75 = 125 apart. The first knob starts at −25, which puts
  // its centre on the bar's left edge, and the fifth centre falls at 4 × 125 = 500, on the right
  // edge.
  layout->spacing = 75;
  std::vector<RectTransform*> knobs;
  for (int i = 0; i < 5; ++i) knobs.push_back(&Widget("knob" + std::to_string(i), bar, {.sizeDelta = {50, 50}}));
  Canvas::ForceUpdateCanvases();
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(knobs[size_t(i)]->screenRect().center().x - 250.0f, 125.0f * float(i), kPx) << i;
}

}  // namespace
}  // namespace rl::testing

namespace rl::testing {
namespace {

TEST_F(UiTest, DrawListRunsInHierarchyOrderAcrossCanvases) {
  Canvas& top = MakeCanvas("top");
  // The canvas made first gets the higher order, so the order of creation cannot explain the
  // result; base keeps its default and is drawn before it.
  top.sortingOrder = 2;
  Canvas& base = MakeCanvas("base");
  // Within a canvas the walk goes down before it goes on: panel, then its child label, then the
  // sibling badge. The inactive image between them drops out.
  Image& panel = ImageWidget("panel", base.transform());
  Widget("label", panel.transform()).gameObject().AddComponent<Text>();
  ImageWidget("hidden", panel.transform()).gameObject().SetActive(false);
  ImageWidget("badge", base.transform());
  ImageWidget("popup", top.transform());
  std::vector<std::string> order;
  for (const UiDrawItem& item : Canvas::ScreenDrawList())
    order.push_back(item.graphic->name() + (item.text ? ":text" : item.image ? ":image" : ":other"));
  EXPECT_THAT(order, ::testing::ElementsAre("panel:image", "label:text", "badge:image", "popup:image"));
}

TEST_F(UiTest, DrawColourTakesTheTintAndTheGroupsAlpha) {
  Canvas& canvas = MakeCanvas();
  RectTransform& outer = Widget("outer", canvas.transform());
  // Group alphas multiply down the hierarchy along with the graphic's own: 0.5 × 0.5 × 0.8 × 1
  // (the tint's) = 0.2. Red, green and blue take the tint but not the groups: 1 × 0.5 = 0.5.
  outer.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  RectTransform& inner = Widget("inner", outer);
  inner.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image& faded = ImageWidget("faded", inner);
  faded.color = {1, 1, 1, 0.8f};
  faded.tint = {0.5f, 0.5f, 0.5f, 1.0f};
  RectTransform& own = Widget("own", outer);
  auto* reset = own.gameObject().AddComponent<CanvasGroup>();
  // Cuts the chain to outer, whose 0.5 would otherwise halve the alpha of solid.
  reset->ignoreParentGroups = true;
  ImageWidget("solid", own);
  const auto list = Canvas::ScreenDrawList();
  // ASSERT ends the test on a wrong count; indexing a shorter list below would be undefined
  // behaviour.
  ASSERT_EQ(list.size(), 2u);
  // Halving twice changes just the exponent, so 0.8f comes to exactly 0.2f and needs no tolerance.
  EXPECT_EQ(list[0].color, Color(0.5f, 0.5f, 0.5f, 0.2f));
  EXPECT_EQ(list[1].color, Color::White());
}

}  // namespace
}  // namespace rl::testing

namespace rl::testing {
namespace {

// Takes a new draw list on each call and turns it into names and kinds in drawing order. Calling
// it before and after a change makes an entry left over from the earlier walk visible.
std::vector<std::string> DrawnKinds() {
  std::vector<std::string> out;
  for (const UiDrawItem& item : Canvas::ScreenDrawList())
    out.push_back(item.graphic->name() + (item.text ? ":text" : item.image ? ":image" : ":other"));
  return out;
}

TEST_F(UiTest, GraphicsAddedDestroyedAndSwappedAreDrawnAsTheyAreNow) {
  Canvas& canvas = MakeCanvas();
  Image& first = ImageWidget("first", canvas.transform());
  // Has a rectangle but no graphic yet, so the first walk finds nothing to draw here; the text
  // added below must be noticed all the same.
  RectTransform& second = Widget("second", canvas.transform());
  EXPECT_THAT(DrawnKinds(), ::testing::ElementsAre("first:image"));

  second.gameObject().AddComponent<Text>();
  GameObject& firstObject = first.gameObject();  // the image is gone after the frame; its object stays
  // Destruction waits for the frame, so until then the component still exists and the draw list
  // has to leave it out by itself. Once the frame has run, first is a dangling reference.
  Object::Destroy(&first);
  EXPECT_THAT(DrawnKinds(), ::testing::ElementsAre("second:text")) << "a graphic being destroyed is gone at once";
  Frames(1);
  // The new text is drawn where its object stands in the hierarchy, ahead of second, although it
  // was added later.
  firstObject.AddComponent<Text>();
  EXPECT_THAT(DrawnKinds(), ::testing::ElementsAre("first:text", "second:text"));
}

TEST_F(UiTest, CanvasGroupAddedLaterFadesAndItsDestructionRestores) {
  Canvas& canvas = MakeCanvas();
  RectTransform& panel = Widget("panel", canvas.transform());
  ImageWidget("icon", panel);
  // Walks the canvas while panel has no group, so the one added next has to be noticed. On an
  // empty list at() throws and fails the test instead of reading past the end.
  ASSERT_EQ(Canvas::ScreenDrawList().at(0).color.a, 1.0f);
  auto* group = panel.gameObject().AddComponent<CanvasGroup>();
  group->alpha = 0.25f;
  EXPECT_EQ(Canvas::ScreenDrawList().at(0).color.a, 0.25f);
  // No frame follows, so a group on its way out must stop fading its children at once.
  Object::Destroy(group);
  EXPECT_EQ(Canvas::ScreenDrawList().at(0).color.a, 1.0f);
}

TEST_F(UiTest, ScalerAddedOrDestroyedAfterALayoutRescalesTheCanvas) {
  Canvas& canvas = MakeCanvas();
  RectTransform& box = Widget("box", canvas.transform(), {.sizeDelta = {100, 100}});
  ExpectRectNear(box.screenRect(), {450, 950, 100, 100}, "no scaler");
  auto* scaler = canvas.gameObject().AddComponent<CanvasScaler>();
  // 1000 / 500 and 2000 / 1000 are both 2, so the match setting makes no difference. The box
  // doubles about the centre: its left edge is at 500 − 200 / 2 = 400.
  scaler->referenceResolution = {500, 1000};
  ExpectRectNear(box.screenRect(), {400, 900, 200, 200}, "scaler added");
  // As with the group above, the scale has to be back at 1 before any frame has run.
  Object::Destroy(scaler);
  ExpectRectNear(box.screenRect(), {450, 950, 100, 100}, "scaler going");
}

TEST_F(UiTest, LayoutGroupAddedLaterPlacesTheChildrenAndStopsWhenDisabled) {
  Canvas& canvas = MakeCanvas();
  RectTransform& row = Widget("row", canvas.transform(), {.sizeDelta = {300, 100}});
  RectTransform& a = Widget("a", row, {.sizeDelta = {100, 100}});
  RectTransform& b = Widget("b", row, {.sizeDelta = {100, 100}});
  Frames(1);
  // Both children start centred, at 500 − 50 = 450. The group will give b the same place, 350 +
  // 100 = 450, so it is a, going from 450 to 350, that shows the group at work.
  EXPECT_NEAR(b.screenRect().x, 450.0f, kPx);
  auto* layout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  Frames(1);
  EXPECT_NEAR(a.screenRect().x, 350.0f, kPx);
  EXPECT_NEAR(b.screenRect().x, 450.0f, kPx);
  layout->SetEnabled(false);
  // Puts a back on the row's centre by hand, anchors included. A group still at work would return
  // it to 350 in the next frame.
  a.anchoredPosition = {0, 0};
  a.anchorMin = a.anchorMax = {0.5f, 0.5f};
  Frames(1);
  EXPECT_NEAR(a.screenRect().x, 450.0f, kPx) << "a disabled group leaves its children where they are put";
}

TEST_F(UiTest, NestedCanvasAddedAndDisabledLaterHidesItsSubtree) {
  Canvas& canvas = MakeCanvas();
  RectTransform& popup = Widget("popup", canvas.transform());
  ImageWidget("icon", popup);
  ASSERT_EQ(Canvas::ScreenDrawList().size(), 1u);
  // The canvas arrives on a plain widget that the first walk has already passed. Disabling it must
  // drop the icon below, though the icon and its objects stay active.
  auto* nested = popup.gameObject().AddComponent<Canvas>();
  nested->SetEnabled(false);
  EXPECT_TRUE(Canvas::ScreenDrawList().empty());
}

TEST_F(UiTest, RectangleMovedToAnotherParentFollowsIt) {
  Canvas& canvas = MakeCanvas();
  RectTransform& left =
      Widget("left", canvas.transform(), {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .sizeDelta = {0, 0}});
  RectTransform& right =
      Widget("right", canvas.transform(), {.anchorMin = {0.5f, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
  // Makes the two parents differ in width: right's anchors span 500 to 1000, and −200 about the
  // middle pivot leaves 600 to 900.
  right.sizeDelta = {-200, 0};
  RectTransform& fill = Widget("fill", left, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
  ExpectRectNear(fill.screenRect(), {0, 0, 500, 2000}, "under left");
  // Passing false keeps the local values instead of the place on the screen. The anchors are
  // fractions of whatever the parent is, so with the offset at zero fill takes up right's whole
  // rectangle.
  fill.SetParent(&right, false);
  fill.anchoredPosition = {0, 0};
  ExpectRectNear(fill.screenRect(), {600, 0, 300, 2000}, "under right");
}

}  // namespace
}  // namespace rl::testing
