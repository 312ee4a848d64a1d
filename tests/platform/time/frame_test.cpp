// The frame: the order of its passes, the fixed-step accumulator in scaled time, the time
// scale, the largest frame step, unscaled and real time.
#include "platform/sequence/sequence.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

namespace rl::testing {
namespace {

using ::testing::ElementsAre;

// --- The order of one frame ---

using Trace = std::vector<std::string>;

// The trace outlives the engine: components still alive at teardown write to it from OnDestroy.
class FrameTest : public EngineTest {
 protected:
  Trace trace;
};

// Tests register this by address and take it out again before they return, because the engine
// outlives the local variable.
class TraceSystem : public EngineSystem {
 public:
  explicit TraceSystem(Trace& trace) : trace_(trace) {}
  void FixedStep(float) override { trace_.push_back("physics"); }
  void ProcessInput() override { trace_.push_back("input"); }
  void Render() override { trace_.push_back("render"); }
  void EndFrame() override { trace_.push_back("end"); }

 private:
  Trace& trace_;
};

class TraceComponent : public Component {
 public:
  // Has to be set before the first frame, since Start dereferences it. AddComponent returns
  // without running Start, which leaves the caller room to do so.
  Trace* trace = nullptr;
  void Start() override {
    trace->push_back("Start");
    // A ten-second tween with an empty setter outlasts the few frames of these tests, so its
    // OnUpdate marks the tween pass in each later frame. The callback copies the pointer and so
    // never reads the component.
    Tweens::Custom(this, 10.0f, nullptr, [](float) {}).OnUpdate([t = trace] { t->push_back("tween"); });
    StartSequence(EveryFrame(trace));
  }
  void FixedUpdate() override { trace->push_back("FixedUpdate"); }
  void Update() override { trace->push_back("Update"); }
  void LateUpdate() override { trace->push_back("LateUpdate"); }
  void OnDestroy() override { trace->push_back("destroyed"); }

 private:
  // Being static and taking the pointer as a parameter, the coroutine keeps its own copy and
  // touches no member. It waits before its first write, so the frame that starts it leaves no
  // "sequence" entry.
  static Sequence EveryFrame(Trace* trace) {
    for (;;) {
      co_await NextFrame();
      trace->push_back("sequence");
    }
  }
};

TEST_F(FrameTest, OneFrameRunsItsPassesInTheEnginesOrder) {
  TraceSystem system(trace);
  engine().AddSystem(&system);
  // The scene's build function only writes to the trace, so the entry shows when in the frame a
  // requested load is carried out.
  world().SetBuildList({SceneDef{"next", [&t = trace] { t.push_back("scene built"); }}});
  auto* c = GameObject::Create("c")->AddComponent<TraceComponent>();
  c->trace = &trace;
  Frames(1, 0.02);  // starts; the sequence waits for the next frame
  trace.clear();

  // Both requests are made before the frame, yet neither acts at once: the component still gets
  // every pass, goes after the render, and only then is the new scene built.
  Object::Destroy(c);
  SceneManager::LoadScene(0);
  Frames(1, 0.02);
  engine().RemoveSystem(&system);
  EXPECT_THAT(trace, ElementsAre("FixedUpdate", "physics", "input", "Update", "tween", "sequence", "LateUpdate",
                                 "render", "destroyed", "scene built", "end"));
}

// With two steps due in one frame, each FixedUpdate must be followed by its own physics step.
// Running both FixedUpdates first and both physics steps after them would fail.
TEST_F(FrameTest, EachFixedStepRunsFixedUpdateThenPhysics) {
  TraceSystem system(trace);
  engine().AddSystem(&system);
  GameObject::Create("c")->AddComponent<TraceComponent>()->trace = &trace;
  // This frame uses up exactly one 0.02 s step, so the 0.04 s frame below begins with nothing left
  // over and owes two.
  Frames(1, 0.02);
  trace.clear();
  Frames(1, 0.04);
  // Removed ahead of the ASSERT, which returns from the test when it fails and would leave the
  // engine holding a dead pointer.
  engine().RemoveSystem(&system);
  // Guards the begin() + 4 below, which needs at least four entries.
  ASSERT_GE(trace.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(trace.begin(), trace.begin() + 4),
              ElementsAre("FixedUpdate", "physics", "FixedUpdate", "physics"));
}

// --- Fixed steps ---

struct StepCase {
  const char* name;
  double frameDt;  // seconds of real time per frame
  float timeScale;
  int frames;
  int fixedSteps;     // expected, at the default 0.02 s step
  double scaledTime;  // expected, seconds
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name;
}

class FixedSteps : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

// Steps follow from scaled time: HalfSpeed runs 120 frames of 1/60 s at 0.5, which is 1 s of game
// time, and 1 / 0.02 gives 50 steps.
TEST_P(FixedSteps, FollowTheAccumulatedScaledTime) {
  const StepCase& c = GetParam();
  struct Counter : Component {
    int steps = 0;
    float dtSeen = 0.0f;
    bool flagSeen = false;
    void FixedUpdate() override {
      ++steps;
      // Both readings are kept from the latest step and checked after the frames, when the clock
      // no longer shows its fixed-step values.
      dtSeen = Time::deltaTime;
      flagSeen = Time::inFixedTimeStep;
    }
  };
  auto* counter = GameObject::Create("counter")->AddComponent<Counter>();
  // With no time in this frame the accumulator stays empty, so the steps counted later come only
  // from the frames of the case.
  Frames(1, 0.0);  // start it without moving time
  Time::timeScale = c.timeScale;
  Frames(c.frames, c.frameDt);

  EXPECT_EQ(counter->steps, c.fixedSteps);
  EXPECT_NEAR(Time::timeAsDouble, c.scaledTime, 1e-6);  // the scale and the cap are floats
  // Neither the scale nor the cap on long frames touches this clock: the one-second stall counts
  // as a full second here.
  EXPECT_NEAR(Time::unscaledTime, c.frameDt * c.frames, 1e-4);
  // The Frozen case never enters FixedUpdate, so its recorded values would still be the initial
  // ones.
  if (c.fixedSteps > 0) {
    EXPECT_FLOAT_EQ(counter->dtSeen, 0.02f) << "deltaTime reads the fixed step inside FixedUpdate";
    EXPECT_TRUE(counter->flagSeen);
  }
  EXPECT_FALSE(Time::inFixedTimeStep);
  // Fixed time moves in whole steps and can trail game time. After the capped stall it reads 16 *
  // 0.02 = 0.32 s while game time is at 0.333 s.
  EXPECT_NEAR(Time::fixedTime, 0.02 * c.fixedSteps, 1e-4);
}

// The stall cases show the cap at work: 1 s is cut to 1/3 s, and 0.333 / 0.02 = 16.7 gives 16
// whole steps. The cut comes before the scale, so at half speed 1/6 s remains and gives 8 steps.
// Scaling first would leave 0.5 s, cut to 1/3 s, and give 16.
INSTANTIATE_TEST_SUITE_P(Cases, FixedSteps,
                         ::testing::Values(StepCase{"SixtyFramesASecond", 1.0 / 60, 1.0f, 60, 50, 1.0},
                                           StepCase{"ExactlyOneStepPerFrame", 0.02, 1.0f, 10, 10, 0.2},
                                           StepCase{"HalfSpeed", 1.0 / 60, 0.5f, 120, 50, 1.0},
                                           StepCase{"SlowMotion", 1.0 / 60, 0.2f, 60, 10, 0.2},
                                           StepCase{"DoubleSpeed", 1.0 / 30, 2.0f, 30, 100, 2.0},
                                           StepCase{"Frozen", 1.0 / 60, 0.0f, 60, 0, 0.0},
                                           StepCase{"StallIsCappedAtAThirdOfASecond", 1.0, 1.0f, 1, 16, 1.0 / 3},
                                           StepCase{"StallInSlowMotion", 1.0, 0.5f, 1, 8, 1.0 / 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, AFrozenClockStillCountsFramesAndUnscaledTime) {
  Time::timeScale = 0.0f;
  Frames(30);
  EXPECT_EQ(Time::frameCount, 30);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.0f);
  EXPECT_NEAR(Time::unscaledDeltaTime, 1.0 / 60, 1e-7);
  EXPECT_NEAR(Time::unscaledTime, 0.5, 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup, 0.5, 1e-5);
  EXPECT_DOUBLE_EQ(Time::timeAsDouble, 0.0);

  Time::timeScale = 1.0f;
  Frames(30);
  // Only the 30 frames after the thaw count, 30 / 60 = 0.5 s. The frozen half second is not made
  // up.
  EXPECT_NEAR(Time::timeAsDouble, 0.5, 1e-9);
}

// Only the scaled delta is cut to 1/3 s. Code that needs the true length of a hitch has to read
// the unscaled or real clock.
TEST_F(FrameTest, AStallKeepsItsWholeLengthInUnscaledAndRealTime) {
  Frames(1, 2.0);
  EXPECT_NEAR(Time::deltaTime, 1.0 / 3, 1e-6);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 2.0f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup, 2.0f);
}

TEST_F(FrameTest, ATimeScaleSetDuringAFrameTakesEffectFromTheNextFrame) {
  struct SlowMotion : Component {
    std::vector<float> seen;
    void Update() override {
      seen.push_back(Time::deltaTime);
      // The first frame's delta is already fixed when this runs, so the first entry is 0.02 and
      // the second is 0.02 * 0.25 = 0.005.
      Time::timeScale = 0.25f;
    }
  };
  auto* c = GameObject::Create("finish")->AddComponent<SlowMotion>();
  Frames(2, 0.02);
  EXPECT_THAT(c->seen, ElementsAre(::testing::FloatEq(0.02f), ::testing::FloatEq(0.005f)));
}

TEST_F(FrameTest, ALongerFixedStepMeansFewerSteps) {
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* counter = GameObject::Create("counter")->AddComponent<Counter>();
  Time::fixedDeltaTime = 0.04f;
  Frames(60);
  // Sixty default frames make one second, and 1 / 0.04 = 25.
  EXPECT_EQ(counter->steps, 25);
}

// The cap holds after scaling too: a scale of 1e5 turns 1/60 s into far more than 1/3 s and is cut
// back to it. NaN and negative scales count as no time at all. With a step of 1e-7 s a frame would
// owe about 166,667 steps, so the count itself is limited while game time still moves the full
// 1/60 s.
TEST_F(FrameTest, NoTimeScaleOrStepLengthRunsMoreThanAStallOfPhysicsInOneFrame) {
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  struct Case {
    float scale;
    float fixedStep;
    double frameDt;
    int steps;        // physics steps of the frame, give or take one
    double gameTime;  // scaled seconds of the frame
  } const cases[] = {
      {10.0f, 0.02f, 1.0 / 60, 8, 10.0 / 60},  // the largest remote scale at 60 fps: not capped
      {1.0f, 0.02f, 1.0, 16, 1.0 / 3},         // a stall at scale 1, as ever
      {1e5f, 0.02f, 1.0 / 60, 16, 1.0 / 3},
      {1e38f, 0.02f, 1.0 / 60, 16, 1.0 / 3},
      {std::numeric_limits<float>::infinity(), 0.02f, 1.0 / 60, 16, 1.0 / 3},
      {std::numeric_limits<float>::quiet_NaN(), 0.02f, 1.0 / 60, 0, 0.0},
      {-3.0f, 0.02f, 1.0 / 60, 0, 0.0},
      {1.0f, 1e-7f, 1.0 / 60, Engine::kMaxFixedStepsPerFrame, 1.0 / 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    auto* counter = GameObject::Create("counter")->AddComponent<Counter>();
    Frames(1);  // its Start
    // The frame that ran Start may already have made a fixed step, which is not part of the case.
    counter->steps = 0;
    const double before = Time::timeAsDouble;
    Time::timeScale = c.scale;
    Time::fixedDeltaTime = c.fixedStep;
    Frames(1, c.frameDt);
    // Give or take the one step that time left over from earlier frames can add.
    EXPECT_NEAR(counter->steps, c.steps, 1);
    EXPECT_NEAR(Time::timeAsDouble - before, c.gameTime, 1e-6);
    // The cases share one engine, so the defaults go back before the next frame runs. Otherwise
    // the clean-up frame and the next case's Start would run under this case's extreme values.
    Time::timeScale = 1.0f;
    Time::fixedDeltaTime = 0.02f;
    Object::Destroy(&counter->gameObject());
    // Destruction takes effect during a frame, so this one removes the old counter before the next
    // case creates its own.
    Frames(1);
  }
}

// The frame itself still runs and is counted. Only its length is raised to zero, so no clock goes
// backwards.
TEST_F(FrameTest, NegativeFrameTimesCountAsZero) {
  Frames(1, -1.0);
  EXPECT_EQ(Time::frameCount, 1);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledTime, 0.0f);
}

double FakeClock() {
  return 42.5;
}

TEST_F(FrameTest, RealTimeComesFromTheInjectedClockWhenThereIsOne) {
  engine().SetRealtimeSource(&FakeClock);
  Frames(1);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup, 42.5f);
  // The injected source replaces only the real-time reading. Had it fed the frame as well, this
  // would show 42.5 and not one frame of 1/60 s.
  EXPECT_NEAR(Time::unscaledTime, 1.0 / 60, 1e-7) << "frame time still comes from the frame";
}

// Time is read through static members, so values left by one engine would leak into the next
// unless starting an engine resets them.
TEST_F(FrameTest, ANewEngineStartsTheClockAfresh) {
  Time::timeScale = 0.3f;
  Time::fixedDeltaTime = 0.01f;
  Frames(10);
  // Called by hand to swap engines inside one test. The pair has to stay in this order, since the
  // framework's own TearDown afterwards ends the second engine.
  TearDown();
  SetUp();
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
  EXPECT_EQ(Time::frameCount, 0);
  EXPECT_FLOAT_EQ(Time::time, 0.0f);
}

}  // namespace
}  // namespace rl::testing
