// UI tweens: typing, counters, fades, anchored moves and the rotation shake, at 60 frames a second.
#include "platform/ui/ui_tweens.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace rl::testing {
namespace {

// Starts tweens on labels, images and rects, runs a counted number of frames and compares the
// widget with values worked out by hand. Seconds turns a time into frames, so a check at half time
// lands on a known share of the tween, which the ease then bends. Checks at the end mostly run a
// little past the duration, so that they do not hang on rounding in the last frame.
class UiTweenTest : public UiTest {
 protected:
  Text& Label() {
    Canvas& canvas = MakeCanvas();
    return *Widget("label", canvas.transform()).gameObject().AddComponent<Text>();
  }
  // Rounds to the nearest frame: 0.25 s is 15 frames, and 0.12 s, or 7.2 frames, becomes 7.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }
};

struct TypeCase {
  const char* name;
  const char* target;
  Ease ease;
  // What the label holds after 30 of 60 frames, tags included.
  const char* atHalf;
};

void PrintTo(const TypeCase& c, std::ostream* os) {
  *os << c.name;
}

class TypingAtHalfTime : public UiTweenTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(TypingAtHalfTime, ShowsTheEasedShareOfTheCharacters) {
  const TypeCase& c = GetParam();
  Text& label = Label();
  UiTweens::TypeText(label, c.target, 1.0f).SetEase(c.ease);
  Seconds(0.5f);
  EXPECT_EQ(label.text, c.atHalf);
  Seconds(0.5f);
  EXPECT_EQ(label.text, c.target);
}

// The share is taken of the visible characters. "Race on!" has 8, so half is the 4 of "Race";
// "Gold" is cut after 2 and its colour tag closed. The last word has 4 letters in 8 bytes, and
// half of it is 2 letters, not 2 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypingAtHalfTime,
    ::testing::Values(TypeCase{"Linear", "Hello world!", Ease::Linear, "Hello "},
                      TypeCase{"OutQuadIsAheadAtHalf", "Hello world!", Ease::OutQuad, "Hello wor"},  // 12 × 0.75
                      TypeCase{"TagsCountZeroAndStayWhole", "<b>Race</b> on!", Ease::Linear, "<b>Race</b>"},
                      TypeCase{"OpenTagsAreClosed", "<color=#FFCC00>Gold</color>", Ease::Linear,
                               "<color=#FFCC00>Go</color>"},
                      TypeCase{"CharactersNotBytes", "çğüş", Ease::Linear, "çğ"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTweenTest, DigitScrambleFillsTheUntypedRestWithDigits) {
  Text& label = Label();
  UiTweens::TypeText(label, "ABCD", 1.0f, true, UiTweens::ScrambleMode::Numerals).SetEase(Ease::Linear);
  Seconds(0.5f);
  ASSERT_EQ(label.text.size(), 4u);
  EXPECT_EQ(label.text.substr(0, 2), "AB");
  // Two of the four letters are typed at half time; the digits standing in for the others are not
  // fixed, so only their kind is checked.
  EXPECT_THAT(label.text.substr(2), ::testing::MatchesRegex("[0-9][0-9]"));
  Seconds(0.5f);
  EXPECT_EQ(label.text, "ABCD");
}

TEST_F(UiTweenTest, CounterWritesWholeNumbersAndEndsOnItsTarget) {
  Text& label = Label();
  std::vector<int> seen;
  // The callback reads the label after the tween has written it, and std::stoi would throw if the
  // text did not start with a number.
  UiTweens::Counter(label, 0, 250, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { seen.push_back(std::stoi(label.text)); });
  Seconds(0.5f);
  EXPECT_EQ(label.text, "125");
  Seconds(0.6f);
  EXPECT_EQ(label.text, "250");
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  UiTweens::Counter(label, 7, -3, 0.3f);  // down, past zero
  Seconds(0.5f);
  EXPECT_EQ(label.text, "-3");
}

// The distance between the ends is 4294967295, which does not fit in an int, so a counter that
// subtracted them as ints would overflow.
TEST_F(UiTweenTest, CounterSpansTheWholeIntRangeWithoutWrapping) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  Text& label = Label();
  std::vector<int64_t> seen;
  UiTweens::Counter(label, kMin, kMax, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    seen.push_back(std::stoll(label.text));
  });
  Seconds(0.5f);
  // The exact middle is -0.5. One frame covers about 72 million, so the tolerance allows a little
  // more than a frame.
  EXPECT_NEAR(static_cast<double>(seen.back()), 0.0, 1e8) << "half way between the ends";
  Seconds(0.6f);
  EXPECT_EQ(label.text, std::to_string(kMax));
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // An ease that overshoots its end stays inside the range.
  seen.clear();
  // OutBack runs past its end before settling, which here would mean a number above the largest
  // int; the counter has to stop at kMax.
  UiTweens::Counter(label, 0, kMax, 1.0f).SetEase(Ease::OutBack).OnUpdate([&] {
    seen.push_back(std::stoll(label.text));
  });
  Seconds(1.1f);
  EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), kMax);
  EXPECT_EQ(label.text, std::to_string(kMax));
}

TEST_F(UiTweenTest, KillingALabelsTweensCompletesThem) {
  Text& label = Label();
  UiTweens::Counter(label, 0, 99, 5.0f);
  // Still in its delay when the kill comes at 0.2 s. It must be completed all the same, and after
  // the counter, or the label would end on "99".
  UiTweens::TypeText(label, "Done", 5.0f).SetDelay(1.0f);
  Seconds(0.2f);
  KillTweens(&label);
  EXPECT_EQ(label.text, "Done");
}

TEST_F(UiTweenTest, FadeChangesOnlyTheAlpha) {
  Canvas& canvas = MakeCanvas();
  Image& image = ImageWidget("flash", canvas.transform());
  image.color = {0.2f, 0.4f, 0.6f, 1.0f};
  UiTweens::Fade(image, 0.0f, 0.5f);
  Seconds(0.25f);
  // Alpha goes from 1 to 0, so three quarters of the way leaves 0.25.
  EXPECT_NEAR(image.color.a, 0.25f, 1e-3f);  // OutQuad at half: 0.75 of the way
  Seconds(0.3f);
  EXPECT_EQ(image.color, Color(0.2f, 0.4f, 0.6f, 0.0f));
  UiTweens::Fill(image, 1.5f, 0.2f);  // past full: stops at full
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(image.fillAmount, 1.0f);
}

TEST_F(UiTweenTest, MovingOneAxisLeavesTheOtherToOthers) {
  Canvas& canvas = MakeCanvas();
  RectTransform& knob = Widget("knob", canvas.transform(), {.anchoredPosition = {0, 0}});
  UiTweens::AnchorPosX(knob, 200.0f, 0.12f);
  Frames(3);
  // Written while the tween is under way; a tween that set both axes would put y back to 0 on its
  // next frame.
  knob.anchoredPosition.y = 50.0f;  // game code moves it meanwhile
  Seconds(0.2f);
  EXPECT_EQ(knob.anchoredPosition, Vector2(200.0f, 50.0f));
  // The anchor is the middle of a screen 1000 wide, so x is 500 + 200.
  EXPECT_NEAR(knob.screenRect().center().x, 700.0f, 0.01f);
  UiTweens::AnchorPos(knob, {-10.0f, -20.0f}, 0.1f);
  UiTweens::Scale(knob, 2.0f, 0.1f);
  Seconds(0.2f);
  EXPECT_EQ(knob.anchoredPosition, Vector2(-10.0f, -20.0f));
  EXPECT_EQ(knob.localScale, Vector3(2.0f));
}

TEST_F(UiTweenTest, ShakeTurnsAwayAndComesHomeExactly) {
  Canvas& canvas = MakeCanvas();
  RectTransform& icon = Widget("icon", canvas.transform());
  // Starting at 30 degrees tells a return to the starting rotation from a reset to zero.
  icon.SetLocalEulerAngles({0, 0, 30});
  const Quaternion home = icon.localRotation;
  UiTweens::ShakeRotation(icon, 0.5f, Vector3(0, 0, 20), 10, 90.0f, true);
  float widest = 0.0f;
  // The shake lasts 30 frames. Stopping at 29 measures it while it runs, and the two frames after
  // the loop take it past its end.
  for (int i = 0; i < 29; ++i) {
    Frames(1);
    widest = std::max(widest, Angle(home, icon.localRotation));
  }
  EXPECT_GT(widest, 5.0f);
  EXPECT_LE(widest, 20.0f + 1e-3f);
  Frames(2);
  EXPECT_EQ(icon.localRotation, home);
}

TEST_F(UiTweenTest, ATweenOfADestroyedWidgetEndsWithoutCompleting) {
  Text& label = Label();
  bool completed = false;
  UiTweens::Counter(label, 0, 10, 0.5f).OnComplete([&] { completed = true; });
  // Lets the counter start before its label goes. After the destroy the label reference must not
  // be used, so only the flag is checked.
  Frames(2);
  Object::Destroy(&label.gameObject());
  Seconds(1.0f);
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace rl::testing
