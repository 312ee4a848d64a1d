// The level progress structure: one knob per level of the boss cycle, the played, current and
// coming levels told apart, the boss knob larger, the current one pulsing, the row's ends on the
// first and last knob centres.
#include "hud_fixture.h"

#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rl::testing {
namespace {

// Each test sets the level, starts the scene with a density, which is the number of levels in a
// boss cycle, and inspects the knobs in the row. The values here are indexes into the HUD's
// knobSprites, so the pictures in the row can be compared with a list of names. The fixture reads
// the knobs from the layout's children in order, left to right, and derives sprites and widths
// from them. Positions are checked apart from that, in the row's own units.
enum Knob { BossNow = 0, Current = 1, Played = 2, BossToCome = 3, ToCome = 4 };

class Structure : public HudTest {
 protected:
  std::vector<RectTransform*> knobs() {
    std::vector<RectTransform*> out;
    Transform& row = hud().structureLayout->transform();
    for (int i = 0; i < row.childCount(); ++i) out.push_back(RectTransform::Of(*row.GetChild(i)));
    return out;
  }
  std::vector<int> sprites() {
    std::vector<int> out;
    for (RectTransform* knob : knobs()) {
      const Sprite& sprite = knob->gameObject().GetComponent<Image>()->sprite;
      // A picture that matches none of the five stays -1 and makes the comparison with the
      // expected list fail.
      int index = -1;
      for (int k = 0; k < 5; ++k)
        if (sprite == hud().knobSprites[static_cast<size_t>(k)]) index = k;
      out.push_back(index);
    }
    return out;
  }
  std::vector<float> widths() {
    std::vector<float> out;
    for (RectTransform* knob : knobs()) out.push_back(knob->rect().width);
    return out;
  }
  float sliderValue() { return hud().structureSlider->value(); }
  // Tweens are looked up by the object they run on, so the knob is passed as its Object base.
  bool pulsing(RectTransform* knob) { return CurrentTweens().IsTweening(static_cast<const Object*>(knob)); }
};

TEST_F(Structure, ShowsTheBossLevelAsTheLastKnobBigAndCurrentOnLevelFive) {
  GameManager::Level = 5;
  StartScene();
  EXPECT_EQ(sprites(), (std::vector<int>{Played, Played, Played, Played, BossNow}));
  EXPECT_EQ(widths(), (std::vector<float>{100.0f, 100.0f, 100.0f, 100.0f, 160.0f}));
  // The slider is the place in the cycle, counted from 0, over the last place: level 5 of 5 gives
  // 4 / 4.
  EXPECT_FLOAT_EQ(sliderValue(), 1.0f);
  std::vector<RectTransform*> row = knobs();
  EXPECT_TRUE(pulsing(row[4]));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(pulsing(row[static_cast<size_t>(i)])) << i;
}

TEST_F(Structure, StartsTheNextCycleOnLevelSix) {
  GameManager::Level = 6;
  StartScene();
  // Level 6 is place (6 - 1) % 5 = 0, the first of a new cycle, so no knob is marked as played.
  EXPECT_EQ(sprites(), (std::vector<int>{Current, ToCome, ToCome, ToCome, BossToCome}));
  EXPECT_EQ(widths(), (std::vector<float>{100.0f, 100.0f, 100.0f, 100.0f, 160.0f}));
  EXPECT_FLOAT_EQ(sliderValue(), 0.0f);
  EXPECT_TRUE(pulsing(knobs()[0]));
}

TEST_F(Structure, MarksPlayedCurrentAndComingLevelsInsideACycle) {
  struct Case {
    int level, density;
    std::vector<int> knobs;
    float slider;
  };
  // Level 3 of 5 gives 2 / 4 = 0.5. Level 13 with density 4 is place 12 % 4 = 0 and starts a
  // cycle. With density 2 the boss is the only other knob, so level 2 is already at 1 / 1.
  for (const Case& c : {Case{3, 5, {Played, Played, Current, ToCome, BossToCome}, 0.5f},
                        Case{13, 4, {Current, ToCome, ToCome, BossToCome}, 0.0f}, Case{2, 2, {Played, BossNow}, 1.0f},
                        Case{1, 2, {Current, BossToCome}, 0.0f}}) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", density " << c.density);
    GameManager::Level = c.level;
    StartScene(c.density);
    EXPECT_EQ(sprites(), c.knobs);
    EXPECT_FLOAT_EQ(sliderValue(), c.slider);
  }
}

TEST_F(Structure, SpacesTheKnobsSoTheRowEndsOnTheFirstAndLastCentres) {
  // The current knob is the boss, the first and a middle one in turn; the spacing must be the same
  // for all three.
  for (int level : {5, 6, 8}) {
    SCOPED_TRACE(level);
    GameManager::Level = level;
    StartScene();
    // A row 780 wide, knobs 100 wide and the boss 160: padding trunc(-50), spacing (780 - 50 - 80 - 300) / 4.
    EXPECT_EQ(hud().structureLayout->padding.left, -50);
    EXPECT_EQ(hud().structureLayout->padding.right, -50);
    // Between the two end centres lie half a normal knob, half the boss, three whole knobs and
    // four gaps, so 350 units are left for the gaps.
    EXPECT_FLOAT_EQ(hud().structureLayout->spacing, 87.5f);
    // The layout has to be worked out before positions are read; without this they might not yet
    // reflect the new spacing.
    Canvas::ForceUpdateCanvases();
    // In the row's own units, centred on it: the end centres on its edges, equal gaps between knobs.
    std::vector<RectTransform*> placed = knobs();
    EXPECT_NEAR(placed.front()->localPosition.x, -390.0f, 0.01f);
    EXPECT_NEAR(placed.back()->localPosition.x, 390.0f, 0.01f);
    // Written as i + 1 < size because size() - 1 would wrap around to a huge number if the row
    // were empty.
    for (size_t i = 0; i + 1 < placed.size(); ++i) {
      const float right = placed[i]->localPosition.x + placed[i]->rect().width * 0.5f;
      const float left = placed[i + 1]->localPosition.x - placed[i + 1]->rect().width * 0.5f;
      EXPECT_NEAR(left - right, 87.5f, 0.01f) << "after knob " << i;
    }
  }
}

TEST_F(Structure, HasNoKnobsBelowADensityOfTwoButStillShowsThePanel) {
  // Zero and negative densities are included because a level has no place in such a cycle; the row
  // must stay empty and the scene start must not fail.
  for (int density : {1, 0, -3}) {
    SCOPED_TRACE(density);
    GameManager::Level = 4;
    StartScene(density);
    EXPECT_TRUE(knobs().empty());
    EXPECT_TRUE(shown(hud().structurePanel));
  }
}

TEST_F(Structure, ALongCycleShowsAWindowEndingOnItsBossWithABoundedRow) {
  constexpr int kMax = game::HUD::kMaxStructureKnobs;
  const std::vector<int> upToCurrent(kMax - 2, Played);
  // Both lists are taken by value, so the tail is appended to a copy and upToCurrent can be used
  // for several cases.
  auto row = [](std::vector<int> head, std::vector<int> tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  struct Case {
    int level, density;
    std::vector<int> knobs;
    // Measured over the whole cycle and not over the window: level 150000 with density 100000 is
    // place 49999 of 99999, about half way, although its knob is the last but one in the row.
    float slider;
  } const cases[] = {
      // The window starts the cycle until the current level reaches its end, then follows it.
      {1, 100000, row({Current}, row(std::vector<int>(kMax - 2, ToCome), {BossToCome})), 0.0f},
      {100000 + 50000, 100000, row(upToCurrent, {Current, BossToCome}), 49999.0f / 99999.0f},
      {199999, 100000, row(upToCurrent, {Current, BossToCome}), 99998.0f / 99999.0f},
      {200000, 100000, row(std::vector<int>(kMax - 1, Played), {BossNow}), 1.0f},
      {167000000, 167000000, row(std::vector<int>(kMax - 1, Played), {BossNow}), 1.0f},
      {kMax, kMax, row(std::vector<int>(kMax - 1, Played), {BossNow}), 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", density " << c.density);
    GameManager::Level = c.level;
    StartScene(c.density);
    EXPECT_EQ(sprites(), c.knobs);
    EXPECT_FLOAT_EQ(sliderValue(), c.slider);
    std::vector<RectTransform*> placed = knobs();
    // The row never grows past kMax, even for a cycle of 167000000 levels. Being an ASSERT, it
    // also stops the test before front() and back() could touch an empty list.
    ASSERT_EQ(placed.size(), static_cast<size_t>(kMax));
    EXPECT_NEAR(placed.front()->localPosition.x + 390.0f, 0.0f, 0.01f);
    EXPECT_NEAR(placed.back()->localPosition.x - 390.0f, 0.0f, 0.01f);
  }
}

TEST_F(Structure, KeepsThePulseGoingWithoutEnd) {
  GameManager::Level = 2;
  StartScene();
  // Level 2 is the second knob of its cycle, so index 1 is the one that pulses.
  RectTransform* current = knobs()[1];
  // The limits start the wrong way round, so the values can only come from scales seen in the
  // loop.
  float smallest = 1.0f, largest = 0.0f;
  for (int frame = 0; frame < 300; ++frame) {
    Frames(1);
    smallest = std::min(smallest, current->localScale.x);
    largest = std::max(largest, current->localScale.x);
  }
  // The scale swings between 0.9 and 1. The tolerance is there because a frame need not fall
  // exactly on a turning point.
  EXPECT_NEAR(smallest, 0.9f, 0.005f);
  EXPECT_NEAR(largest, 1.0f, 0.005f);
  EXPECT_TRUE(pulsing(current));
}

}  // namespace
}  // namespace rl::testing
