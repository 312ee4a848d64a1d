// Tweens: eases, delay, loops, callbacks, chaining, KillTweens, dead targets, and the frame clock.
#include "platform/tween/tween.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace rl::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Matches the default frame of 1/60 s, so Frames(kFps) advances one second.
constexpr int kFps = 60;

class TweenTest : public EngineTest {
 protected:
  /// A float tween of `value` towards `end`, the target being the value's address.
  static Tween& Animate(float* value, float end, float duration) {
    // The getter and setter keep only the pointer, so the float has to stay alive for as long as
    // frames advance the tween. Returning a reference lets callers chain the settings.
    return Tweens::To<float>(
        TweenTarget::Key(value), [value] { return *value; }, [value](float v) { *value = v; }, end, duration);
  }
  // A null target counts all running tweens, while any other address counts just the ones attached
  // to it.
  int Running(const void* target = nullptr) { return engine().tweens().Count(target); }

  float value = 0.0f;
};

// --- Eases ---

struct EaseCase {
  const char* name;
  Ease ease;
  float quarter, half, threeQuarters;  // eased progress at 0.25, 0.5 and 0.75
};
void PrintTo(const EaseCase& c, std::ostream* os) {
  *os << c.name;
}

class Eases : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

// Each block runs 15 frames, a quarter of the one-second tween. The last lands exactly on the end
// value, and the tween is gone in that same frame.
TEST_P(Eases, ATweenFollowsItsEaseAndLandsOnTheEndValue) {
  const EaseCase c = GetParam();
  Animate(&value, 100.0f, 1.0f).SetEase(c.ease);
  Frames(kFps / 4);
  EXPECT_NEAR(value, 100.0f * c.quarter, 1e-3);
  Frames(kFps / 4);
  EXPECT_NEAR(value, 100.0f * c.half, 1e-3);
  Frames(kFps / 4);
  EXPECT_NEAR(value, 100.0f * c.threeQuarters, 1e-3);
  Frames(kFps / 4);
  EXPECT_FLOAT_EQ(value, 100.0f);
  EXPECT_EQ(Running(), 0);
}

// The expected numbers are the formulas worked at each quarter. At t = 0.25 OutQuad gives 1 -
// 0.75^2 = 0.4375, OutCubic 1 - 0.75^3 = 0.578125 and InOutQuad 2 * 0.25^2 = 0.125.
INSTANTIATE_TEST_SUITE_P(
    Named, Eases,
    ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.25f, 0.5f, 0.75f},
                      EaseCase{"InQuad", Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
                      EaseCase{"OutQuad", Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
                      EaseCase{"InOutQuad", Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
                      EaseCase{"OutCubic", Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
                      // overshoots past the end before settling: 1 + 2.70158 u^3 + 1.70158 u^2, u = t - 1
                      EaseCase{"OutBack", Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return info.param.name; });

TEST(EaseEnds, EveryNamedEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enum's integer values from Linear up to but not including Curve, which takes its
  // shape from keyframes. An ease added between the two is covered automatically, while one placed
  // after Curve is not.
  for (int e = static_cast<int>(Ease::Linear); e < static_cast<int>(Ease::Curve); ++e) {
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5) << "ease " << e;
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5) << "ease " << e;
  }
}

// The default is OutQuad: at half time 1 - 0.5^2 = 0.75 of the way to 100.
TEST_F(TweenTest, WithoutAnEaseATweenEasesOutQuadratically) {
  Animate(&value, 100.0f, 1.0f);
  Frames(kFps / 2);
  EXPECT_NEAR(value, 75.0f, 1e-3);
}

struct CurveCase {
  const char* name;
  // Each key is a time, a value and two tangents. Zero tangents make the curve flat at the key.
  std::vector<Keyframe> keys;
  float half, end;  // the value (0..10 tween) at half time and when complete
};
void PrintTo(const CurveCase& c, std::ostream* os) {
  *os << c.name;
}

class CurveEase : public TweenTest, public ::testing::WithParamInterface<CurveCase> {};

// A finished tween rests on the curve's last value and is not forced to its own end value, so a
// curve that returns to 0 brings the float back to 0.
TEST_P(CurveEase, ACurveDrivesProgressThroughItsKeyframesToItsLastValue) {
  Animate(&value, 10.0f, 1.0f).SetEase(AnimationCurve(GetParam().keys));
  Frames(kFps / 2);
  EXPECT_NEAR(value, GetParam().half, 1e-3);
  Frames(kFps / 2);
  EXPECT_NEAR(value, GetParam().end, 1e-4);
  EXPECT_EQ(Running(), 0);
}

// The half-time values come from the key or the line at 0.5: 0.8 of 10 is 8 for FastStart.
// Unsorted has slopes of 1 between (0, 0) and (1, 1), which makes a straight line and gives 5.
INSTANTIATE_TEST_SUITE_P(
    Keyframes, CurveEase,
    ::testing::Values(CurveCase{"FastStart", {{0, 0, 0, 0}, {0.5f, 0.8f, 0, 0}, {1, 1, 0, 0}}, 8, 10},
                      // a pulse out and back ends where it began
                      CurveCase{"Pulse", {{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}, 10, 0},
                      // keys out of order are sorted
                      CurveCase{"Unsorted", {{1, 1, 1, 1}, {0, 0, 1, 1}}, 5, 10}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

TEST(AnimationCurveValues, HoldsItsEndValuesOutsideItsKeys) {
  AnimationCurve curve({{0.2f, 3, 0, 0}, {0.6f, 7, 0, 0}});
  EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 3.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.4f), 5.0f);  // flat tangents: symmetric midpoint
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 7.0f);
  // A curve without keys evaluates to 0 and does not fail.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

// --- Delay ---

TEST_F(TweenTest, ADelayHoldsTheTweenAndItsStartValueIsReadWhenTheDelayEnds) {
  int updates = 0;
  Animate(&value, 10.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnUpdate([&updates] { ++updates; });
  // The delay of 0.25 s is 15 frames, so ten frames leave the tween still waiting.
  Frames(10);
  EXPECT_EQ(updates, 0);
  value = 4.0f;  // someone moves it during the delay
  // Five frames finish the delay and 15 cover half of the 30-frame motion: 4 + (10 - 4) * 0.5 = 7.
  // Had the start been read when the tween was created, the value would be 5.
  Frames(5 + 15);
  EXPECT_NEAR(value, 7.0f, 1e-3);  // halfway from 4 to 10
  Frames(15);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_EQ(updates, 1 + 30);  // the frame the delay ends shows the start value
  EXPECT_EQ(Running(), 0);
}

TEST_F(TweenTest, ADelayComesOnceBeforeTheFirstLoop) {
  // Stays at -1 if the callback never runs, which no real frame number can equal.
  int completedAt = -1;
  Animate(&value, 10.0f, 0.5f).SetDelay(0.25f).SetLoops(3).OnComplete([&completedAt] {
    completedAt = Time::frameCount;
  });
  Frames(200);
  // 15 frames of delay and three loops of 30 end at frame 105. A delay repeated before each loop
  // would end at 135.
  EXPECT_EQ(completedAt, 15 + 3 * 30);
}

// --- Loops ---

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  std::vector<std::pair<int, float>> checkpoints;  // (frame, value) of a 0 -> 10 linear 0.5 s tween
  int completedAt;                                 // -1: never
};
void PrintTo(const LoopCase& c, std::ostream* os) {
  *os << c.name;
}

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// A completion after any earlier loop would raise the count above one. Endless tweens never
// complete and are still running at the end.
TEST_P(Loops, EachLoopReplaysOrReversesAndOnlyTheLastCompletes) {
  const LoopCase c = GetParam();
  int completions = 0, completedAt = -1;
  Animate(&value, 10.0f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
    ++completions;
    completedAt = Time::frameCount;
  });
  // Checkpoints are absolute frame numbers and have to be listed in rising order, because each run
  // covers only the difference from the current frame.
  for (auto [frame, expected] : c.checkpoints) {
    Frames(frame - Time::frameCount);
    EXPECT_NEAR(value, expected, 1e-3) << "frame " << frame;
  }
  // Runs past the last checkpoint, frame 636, so that a late or repeated completion would still be
  // seen.
  Frames(700 - Time::frameCount);
  EXPECT_EQ(completedAt, c.completedAt);
  EXPECT_EQ(completions, c.completedAt < 0 ? 0 : 1);
  EXPECT_EQ(Running(), c.completedAt < 0 ? 1 : 0);
}

// One loop takes 30 frames. In FourYoyos frame 36 is 6 frames into the way back: 10 - 10 * 6 / 30
// = 8. In YoyoForever frame 636 is 21 whole loops and 6 frames, again on a way back, so 8 as well.
// RestartForever at 615 is 20 loops and 15 frames, hence 5.
INSTANTIATE_TEST_SUITE_P(
    CountsAndKinds, Loops,
    ::testing::Values(LoopCase{"ZeroMeansOnce", 0, LoopType::Restart, {{15, 5}, {30, 10}}, 30},
                      LoopCase{"OnceExplicitly", 1, LoopType::Yoyo, {{15, 5}, {30, 10}}, 30},
                      LoopCase{"ThreeRestarts", 3, LoopType::Restart, {{15, 5}, {45, 5}, {75, 5}, {90, 10}}, 90},
                      // each yoyo loop runs one way: A -> B -> A -> B -> A
                      LoopCase{"FourYoyosEndAtTheStart", 4, LoopType::Yoyo, {{15, 5}, {36, 8}, {75, 5}, {120, 0}}, 120},
                      LoopCase{"ThreeYoyosEndAtTheEnd", 3, LoopType::Yoyo, {{45, 5}, {90, 10}}, 90},
                      LoopCase{"RestartForever", -1, LoopType::Restart, {{15, 5}, {615, 5}}, -1},
                      LoopCase{"YoyoForever", -1, LoopType::Yoyo, {{36, 8}, {75, 5}, {636, 8}}, -1}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

// --- Callbacks and chaining ---

TEST_F(TweenTest, OnUpdateSeesEachNewValueAndOnCompleteComesOnceAfterTheLast) {
  std::vector<std::string> journal;
  // Three frames a loop over a distance of 3 moves the value by 1 each frame. Adding 0.5 before
  // the cast rounds, so 1.9999 is logged as 2.
  Animate(&value, 3.0f, 3.0f / kFps)
      .SetEase(Ease::Linear)
      .SetLoops(2)
      .OnStart([&] { journal.push_back("start"); })
      .OnUpdate([&] { journal.push_back(std::to_string(static_cast<int>(value + 0.5f))); })
      .OnComplete([&] { journal.push_back("complete"); });
  Frames(10);
  // At the end of the first loop the restart is already applied, so the third update logs 0 and
  // not 3. Only the last loop shows its end value. OnStart runs once, not once per loop.
  EXPECT_THAT(journal, ElementsAre("start", "1", "2", "0", "1", "2", "3", "complete"));
}

// The second tween is created in frame 30 and first advances in frame 31. It therefore stands
// halfway back, at 5, in frame 45 and finishes in frame 60.
TEST_F(TweenTest, ChainedStepsStartFromCompletionCallbacksInTheNextFrame) {
  std::vector<std::string> journal;
  Animate(&value, 10.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    journal.push_back("out@" + std::to_string(Time::frameCount));
    Animate(&value, 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
      journal.push_back("back@" + std::to_string(Time::frameCount));
    });
  });
  Frames(45);
  EXPECT_NEAR(value, 5.0f, 1e-3);
  Frames(30);
  EXPECT_THAT(journal, ElementsAre("out@30", "back@60"));
  EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTest, ManyTweensStartedFromOneCompletionAllRun) {
  // Sized once and never grown, so the element addresses given to the tweens stay valid.
  std::vector<float> values(50, 0.0f);
  Tweens::DelayedCall(TweenTarget::Key(this), 0.1f, [&values] {
    // Adds fifty tweens while the engine is still inside another tween's completion, so growing
    // its list there must not drop or disturb any. The call comes after 6 frames and the tweens
    // take 6 more, which makes the 12 below.
    for (float& v : values) Animate(&v, 1.0f, 0.1f);
  });
  Frames(12);
  EXPECT_THAT(values, ::testing::Each(1.0f));
}

// --- KillTweens ---

struct KillCase {
  const char* name;
  int loops;
  LoopType type;
  float delay;
  bool complete;
  float valueAfter;  // of a 0 -> 10 linear 0.5 s tween killed 0.25 s in
  bool onCompleteRan;
};
void PrintTo(const KillCase& c, std::ostream* os) {
  *os << c.name;
}

class Kill : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

// Halfway through, the tween is killed and must then stay still. The return value is the number of
// tweens stopped, here one, as the tween on the other float has a different target.
TEST_P(Kill, KillTweensCompletesFiniteTweensOrLeavesThemWhereTheyStand) {
  const KillCase c = GetParam();
  float other = 0.0f;
  int updates = 0, completions = 0;
  Animate(&value, 10.0f, 0.5f)
      .SetEase(Ease::Linear)
      .SetLoops(c.loops, c.type)
      .SetDelay(c.delay)
      .OnUpdate([&updates] { ++updates; })
      .OnComplete([&completions] { ++completions; });
  Animate(&other, 10.0f, 1.0f).SetEase(Ease::Linear);
  Frames(15);
  const int updatesBefore = updates;

  EXPECT_EQ(KillTweens(&value, c.complete), 1);
  EXPECT_NEAR(value, c.valueAfter, 1e-3);
  EXPECT_EQ(completions, c.onCompleteRan ? 1 : 0);
  // Completing through a kill sends one last OnUpdate for the jump to the end and then counts as a
  // normal completion. A plain kill calls neither callback.
  EXPECT_EQ(updates - updatesBefore, c.onCompleteRan ? 1 : 0);
  EXPECT_EQ(Running(&value), 0);

  // Long enough for the killed tween to have finished had it survived, and for the untouched one
  // to reach its end.
  Frames(60);
  EXPECT_NEAR(value, c.valueAfter, 1e-3);
  EXPECT_EQ(completions, c.onCompleteRan ? 1 : 0);
  EXPECT_FLOAT_EQ(other, 10.0f);  // another target's tween runs on
}

// Completing goes to where the loops would have ended: four yoyos finish back at 0, three at 10. A
// tween still in its delay jumps to 10 without having moved. An endless tween has no end to jump
// to, so asking for completion changes nothing and it stays at 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Kill,
    ::testing::Values(KillCase{"CompleteJumpsToTheEnd", 1, LoopType::Restart, 0, true, 10, true},
                      KillCase{"CompleteRunsAllLoops", 4, LoopType::Yoyo, 0, true, 0, true},
                      KillCase{"CompleteOddYoyo", 3, LoopType::Yoyo, 0, true, 10, true},
                      KillCase{"CompleteDuringTheDelay", 1, LoopType::Restart, 1.0f, true, 10, true},
                      KillCase{"WithoutCompleteStaysPut", 1, LoopType::Restart, 0, false, 5, false},
                      KillCase{"InfiniteStaysPutEvenWhenCompleting", -1, LoopType::Yoyo, 0, true, 5, false},
                      KillCase{"InfiniteWithoutComplete", -1, LoopType::Restart, 0, false, 5, false}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return info.param.name; });

TEST_F(TweenTest, KillTweensStopsEveryOverlappingTweenOfTheTarget) {
  Animate(&value, 10.0f, 1.0f);
  Animate(&value, 20.0f, 2.0f).SetLoops(-1);
  // A delayed call is itself a tween on its key, so it counts among the three and is cancelled
  // with them.
  Tweens::DelayedCall(TweenTarget::Key(&value), 5.0f, [] {});
  Frames(1);
  EXPECT_EQ(KillTweens(&value), 3);
  EXPECT_FALSE(engine().tweens().IsTweening(&value));
  // Killing a target that has no tweens is harmless and reports 0.
  EXPECT_EQ(KillTweens(&value), 0);
}

TEST_F(TweenTest, ATweenStartedByACompletionThatKillTweensRanKeepsRunning) {
  // "stop the tweens, then start the next effect": the next effect is not part of the stop
  Animate(&value, 10.0f, 1.0f).OnComplete([this] { Animate(&value, 0.0f, 0.5f).SetEase(Ease::Linear); });
  Frames(1);
  // Reports 1, not 2: the tween that the completion callback adds during the kill is neither
  // counted nor stopped.
  EXPECT_EQ(KillTweens(&value, true), 1);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_EQ(Running(&value), 1);
  Frames(15);
  // The new tween starts from the completed value of 10 and is halfway through its 30 frames.
  EXPECT_NEAR(value, 5.0f, 1e-3);
}

TEST_F(TweenTest, KillingFromAnUpdateCallbackStopsTweensLaterInThePassAtOnce) {
  float later = 0.0f;
  int laterUpdates = 0;
  // The order of these two tweens matters. This one advances first, so in the very first frame it
  // kills the other before that one has moved. Swapped, the other would get an update in.
  Animate(&value, 10.0f, 1.0f).OnUpdate([&later] { KillTweens(&later, false); });
  Animate(&later, 10.0f, 1.0f).OnUpdate([&laterUpdates] { ++laterUpdates; });
  Frames(3);
  EXPECT_EQ(laterUpdates, 0);
  EXPECT_FLOAT_EQ(later, 0.0f);
  EXPECT_EQ(Running(), 1);
}

TEST_F(TweenTest, ATweenThatKillsItselfFromItsOwnUpdateCompletesOnce) {
  int completions = 0;
  // Completing by a kill calls OnUpdate once more, which runs this same kill again from inside
  // itself. The nested call must find nothing left to complete, or the count would pass one and
  // the calls could recurse.
  Animate(&value, 10.0f, 1.0f).OnUpdate([this] { KillTweens(&value, true); }).OnComplete([&completions] {
    ++completions;
  });
  Frames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_EQ(Running(), 0);
}

// --- Targets that die ---

class Needle : public Component {};

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
  struct Case {
    const char* name;
    float delay;
    bool killAfterwards;
  };
  for (const Case c : {Case{"running", 0.0f, false}, Case{"in its delay", 1.0f, false},
                       Case{"then killed with complete", 0.0f, true}}) {
    SCOPED_TRACE(c.name);
    Needle* needle = GameObject::Create("needle")->AddComponent<Needle>();
    int sets = 0, completions = 0;
    // The accessors never touch the needle, so a call after its destruction would show up as an
    // extra count.
    Tweens::To<float>(
        needle, [] { return 0.0f; }, [&sets](float) { ++sets; }, 1.0f, 0.5f)
        .SetDelay(c.delay)
        .OnComplete([&completions] { ++completions; });
    Frames(5);
    Object::Destroy(needle);
    Frames(1);  // the object lives to the end of this frame
    // Taken after the frame that destroys the target, since the setter may still run during it. In
    // the delayed case this is 0.
    const int setsWhileAlive = sets;
    if (c.killAfterwards) KillTweens(needle, true);
    // Two seconds outlast even the delayed case, which would have needed 1.5 s to complete.
    Frames(120);
    EXPECT_EQ(sets, setsWhileAlive);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Running(), 0);
  }
}

// --- The clock and the value kinds ---

TEST_F(TweenTest, AStoppedClockHoldsScaledTweensButNotUnscaledOnes) {
  float unscaled = 0.0f;
  Animate(&value, 10.0f, 0.5f).SetEase(Ease::Linear);
  // SetUpdate(true) makes the tween follow unscaled time, so it covers 15 of its 30 frames while
  // the clock is stopped.
  Animate(&unscaled, 10.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
  Time::timeScale = 0.0f;
  Frames(15);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_NEAR(unscaled, 5.0f, 1e-3);
}

// Summing many frame lengths can fall a hair short of the duration. The tween still has to finish
// on the nominal frame, 60, 30 or 50 here, and not slip to the one after.
TEST_F(TweenTest, ATweenCompletesOnTheFrameItsDurationIsReached) {
  for (const double dt : {1.0 / 60.0, 1.0 / 30.0, 0.02}) {
    SCOPED_TRACE(dt);
    int completedAt = -1;
    // The frame counter runs on from case to case, so completion is measured from here. From the
    // second case on the value already stands at 1, which does not matter, as only the timing is
    // checked.
    const int start = Time::frameCount;
    Animate(&value, 1.0f, 1.0f).OnComplete([&] { completedAt = Time::frameCount - start; });
    Frames(static_cast<int>(1.5 / dt), dt);
    // Rounded, because 1 / dt may come out just under the whole number and a plain cast would drop
    // a frame.
    EXPECT_EQ(completedAt, static_cast<int>(std::lround(1.0 / dt)));
  }
}

TEST_F(TweenTest, ZeroDurationSetsTheEndValueInTheNextFrame) {
  int completions = 0;
  Animate(&value, 10.0f, 0.0f).OnComplete([&completions] { ++completions; });
  // Even without a duration nothing is written at creation, so settings chained after it still
  // apply before the tween first runs.
  EXPECT_FLOAT_EQ(value, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, IntegersRoundToTheNearestAndVectorsAndColoursMoveEachComponent) {
  int count = 0;
  Vector3 position{0, 0, 0};
  Color tint{1, 1, 1, 0};
  // Three tweens share this key and run side by side: starting one on a target does not replace
  // those already there.
  const TweenTarget target = TweenTarget::Key(this);
  Tweens::To<int>(
      target, [&] { return count; }, [&](int v) { count = v; }, 10, 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To<Vector3>(
      target, [&] { return position; }, [&](Vector3 v) { position = v; }, Vector3{2, -4, 8}, 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To<Color>(
      target, [&] { return tint; }, [&](Color c) { tint = c; }, Color{0, 0.5f, 1, 1}, 1.0f)
      .SetEase(Ease::Linear);
  // Each component moves on its own line from start to end: y goes from 0 to -4 and reads -1,
  // green goes from 1 to 0.5 and reads 0.875, and blue, equal at both ends, stays at 1.
  Frames(15);  // a quarter: 2.5 rounds to 3
  EXPECT_EQ(count, 3);
  EXPECT_NEAR(position.x, 0.5f, 1e-4);
  EXPECT_NEAR(position.y, -1.0f, 1e-4);
  EXPECT_NEAR(position.z, 2.0f, 1e-4);
  EXPECT_NEAR(tint.r, 0.75f, 1e-4);
  EXPECT_NEAR(tint.g, 0.875f, 1e-4);
  EXPECT_NEAR(tint.b, 1.0f, 1e-4);
  EXPECT_NEAR(tint.a, 0.25f, 1e-4);
}

}  // namespace
}  // namespace rl::testing
