// Timed sequences: when their waits resume, what ends them, who owns them, and repeating calls.
#include "platform/sequence/sequence.h"
#include "platform/scene/log.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace rl::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Journal = std::vector<std::string>;

// Tags a note with the current frame number, so that a journal entry such as "s1@0" shows both
// what ran and when. Frame 0 means before the first frame has run.
std::string At(const std::string& what) {
  return what + "@" + std::to_string(Time::frameCount);
}

// Notes when a sequence's frame goes away, whether it ran to its end or was stopped at a wait.
struct Farewell {
  Journal* journal;
  std::string name;
  ~Farewell() { journal->push_back(name + ".released"); }
};

// Adds nothing to Component. The tests just need something that can own sequences.
class Host : public Component {};

// The name is taken by value because a coroutine's frame copies its parameters: a reference to a
// temporary string would dangle after the first wait. If the wait completes, the journal gets the
// note and then the release; if the sequence is stopped during the wait, it gets the release
// alone.
Sequence WaitThenNote(Journal* journal, std::string name, double seconds) {
  Farewell farewell{journal, name};
  co_await WaitForSeconds(seconds);
  journal->push_back(At(name));
}

// Notes come before their waits, so with a step of 0.1 s at 60 frames a second they fall on frames
// 0, 6 and 12. The release follows on frame 18, once the third wait is over as well.
Sequence Steps(Journal* journal, std::string name, double stepSeconds) {
  Farewell farewell{journal, name};
  for (int step = 1; step <= 3; ++step) {
    journal->push_back(At(name + std::to_string(step)));
    co_await WaitForSeconds(stepSeconds);
  }
}

class SequenceTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base class goes first, since the objects created below need a running engine.
    EngineTest::SetUp();
    car = GameObject::Create("car");
    host = car->AddComponent<Host>();
  }
  // Counts the owner's sequences that are still waiting. One that has finished or been stopped is
  // no longer included.
  size_t Suspended(const Component* owner) { return engine().sequences().Count(owner); }
  /// Runs frames one at a time until the journal grows; returns the frame it grew in, or -1.
  int FrameOfNextNote(int limit, double dt = 1.0 / 60.0) {
    // Growth is measured from here, so notes written while the sequence was being started do not
    // count.
    const size_t before = journal.size();
    for (int i = 0; i < limit; ++i) {
      Frames(1, dt);
      if (journal.size() > before) return Time::frameCount;
    }
    return -1;
  }

  Journal journal;  // outlives the engine, which releases what is still suspended
  GameObject* car = nullptr;
  Host* host = nullptr;
};

// --- When waits resume ---

struct ResumeCase {
  const char* name;
  double seconds;
  double frameDt;
  // Counted from the frame in which the wait began, not from frame 0.
  int framesLater;
};
void PrintTo(const ResumeCase& c, std::ostream* os) {
  *os << c.name;
}

class ResumeTiming : public SequenceTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeTiming, AWaitResumesInTheFirstFrameWhoseTimeSinceItsStartReachesIt) {
  const ResumeCase c = GetParam();
  // Two frames pass first so that the wait begins at a time other than zero. A wait measured from
  // the start of the clock would then resume too early, and the 2 is added back in the
  // expectation.
  Frames(2, c.frameDt);
  host->StartSequence(WaitThenNote(&journal, "done", c.seconds));
  EXPECT_EQ(FrameOfNextNote(400, c.frameDt), 2 + c.framesLater);
}

// A wait that ends between two frames resumes in the later one: 0.15 s is 4.5 frames at 30 a
// second, so 5, and 7.5 at 50, so 8. A wait of zero still takes one frame. Rounding must not cost
// an extra frame either: five steps of 0.02f add up to a few billionths less than 0.1f, yet the
// fifth frame is expected.
INSTANTIATE_TEST_SUITE_P(Waits, ResumeTiming,
                         ::testing::Values(ResumeCase{"FifteenHundredthsAt60Fps", 0.15, 1.0 / 60, 9},
                                           // as the game writes it
                                           ResumeCase{"FifteenHundredthsAsAFloatAt60Fps", 0.15f, 1.0 / 60, 9},
                                           ResumeCase{"NoWaitAt60Fps", 0.0, 1.0 / 60, 1},
                                           ResumeCase{"OneFrameAt60Fps", 1.0 / 60, 1.0 / 60, 1},
                                           ResumeCase{"HalfASecondAt60Fps", 0.5, 1.0 / 60, 30},
                                           ResumeCase{"ThreeSecondsAt60Fps", 3.0, 1.0 / 60, 180},
                                           ResumeCase{"FifteenHundredthsAt30Fps", 0.15, 1.0 / 30, 5},
                                           ResumeCase{"FifteenHundredthsAt50Fps", 0.15, 0.02, 8},
                                           ResumeCase{"ATenthAsAFloatAt50FpsAsAFloat", 0.1f, 0.02f, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Begun at frame 0, before any frame has run, the wait must still take nine whole frames, no more
// and no fewer.
TEST_F(SequenceTest, AWaitOfFifteenHundredthsStartedBeforeTheFirstFrameResumesOnFrameNine) {
  host->StartSequence(WaitThenNote(&journal, "engineStopped", 0.15f));
  EXPECT_EQ(FrameOfNextNote(60), 9);
}

TEST_F(SequenceTest, ASequenceRunsAtOnceUpToItsFirstWait) {
  // The first step runs inside this call, which is why "s1@0" is there without any frame having
  // passed. The id is non-zero because the sequence is still waiting and can be stopped.
  const SequenceId id = host->StartSequence(Steps(&journal, "s", 1.0));
  EXPECT_NE(id, 0u);
  EXPECT_THAT(journal, ElementsAre("s1@0"));
  EXPECT_EQ(Suspended(host), 1u);
}

Sequence NoWait(Journal* journal) {
  Farewell farewell{journal, "quick"};
  journal->push_back("ran");
  co_return;
}

TEST_F(SequenceTest, ASequenceWithoutAWaitEndsInsideStartAndLeavesNothingBehind) {
  // By the time the call returns, the sequence has finished and released its frame. Zero says that
  // there is nothing left to stop.
  EXPECT_EQ(host->StartSequence(NoWait(&journal)), 0u);
  EXPECT_THAT(journal, ElementsAre("ran", "quick.released"));
  EXPECT_EQ(Suspended(host), 0u);
}

Sequence FrameAndCondition(Journal* journal, const bool* ready) {
  co_await NextFrame();
  journal->push_back(At("next"));
  // The condition holds a pointer, so it sees later changes to the flag. The flag has to live as
  // long as the sequence may ask for it.
  co_await WaitUntil([ready] { return *ready; });
  journal->push_back(At("ready"));
}

TEST_F(SequenceTest, NextFrameAndWaitUntilResumeOnlyInALaterFrame) {
  bool ready = true;  // already true: still not in the frame the wait began
  Frames(1);
  // Started in frame 1, the sequence passes NextFrame in frame 2. The condition is already true by
  // then, but that wait began in frame 2 and so ends in frame 3.
  host->StartSequence(FrameAndCondition(&journal, &ready));
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("next@2"));
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("next@2", "ready@3"));

  journal.clear();
  ready = false;
  host->StartSequence(FrameAndCondition(&journal, &ready));
  // Started in frame 3, it notes "next" in frame 4 and keeps waiting through frame 8. The flag is
  // set after that, so frame 9 is the first to find it true.
  Frames(5);
  ready = true;
  Frames(2);
  EXPECT_THAT(journal, ElementsAre("next@4", "ready@9"));
}

// --- Time scale ---

Sequence ScaledAndRealtime(Journal* journal, bool realtime, double seconds) {
  if (realtime) {
    co_await WaitForSecondsRealtime(seconds);
  } else {
    co_await WaitForSeconds(seconds);
  }
  journal->push_back(At(realtime ? "realtime" : "scaled"));
}

TEST_F(SequenceTest, AStoppedClockHoldsScaledWaitsWhileRealtimeWaitsGoOn) {
  // At scale 0 scaled time stands still while frames go on. The realtime wait ends after 30 frames
  // of 1/60 s, and the scaled one has made no progress after 120.
  Time::timeScale = 0.0f;
  host->StartSequence(ScaledAndRealtime(&journal, false, 0.5));
  host->StartSequence(ScaledAndRealtime(&journal, true, 0.5));
  Frames(120);
  EXPECT_THAT(journal, ElementsAre("realtime@30"));

  Time::timeScale = 1.0f;
  // The scaled wait still has its full half second to go, which is 30 frames, so it resumes in
  // frame 120 + 30 = 150.
  Frames(30);
  EXPECT_THAT(journal, ElementsAre("realtime@30", "scaled@150"));
}

TEST_F(SequenceTest, AHalvedClockDoublesAScaledWait) {
  // Each frame adds 1/120 s of scaled time, so half a second takes 60 frames instead of 30.
  Time::timeScale = 0.5f;
  host->StartSequence(ScaledAndRealtime(&journal, false, 0.5));
  EXPECT_EQ(FrameOfNextNote(120), 60);
}

// --- Stopping ---

TEST_F(SequenceTest, StopAllCancelsEveryPendingStepOfTheOwnerOnly) {
  Host* other = GameObject::Create("hud")->AddComponent<Host>();
  host->StartSequence(Steps(&journal, "a", 0.1));
  host->StartSequence(Steps(&journal, "b", 0.2));
  other->StartSequence(Steps(&journal, "c", 0.1));
  // After seven frames a and c have made their second note, in frame 6, while b is still in its
  // first wait, which would end in frame 12. The stop thus meets sequences at different steps.
  Frames(7);
  journal.clear();

  host->StopAllTimedSequences();
  EXPECT_THAT(journal, ElementsAre("a.released", "b.released"));  // frames freed at once
  EXPECT_EQ(Suspended(host), 0u);
  journal.clear();
  Frames(60);
  // The other owner's sequence keeps its own rhythm: the third note in frame 12 and the release in
  // frame 18.
  EXPECT_THAT(journal, ElementsAre("c3@12", "c.released"));
}

TEST_F(SequenceTest, TwoSequencesOfTheSameKindRunSideBySideAndStopSeparately) {
  const SequenceId first = host->StartSequence(Steps(&journal, "first", 0.1));
  host->StartSequence(Steps(&journal, "second", 0.25));
  Frames(6);
  EXPECT_THAT(journal, ElementsAre("first1@0", "second1@0", "first2@6"));
  EXPECT_EQ(Suspended(host), 2u);

  journal.clear();
  // The id picks out one of the two. The second goes on with its 15-frame steps, noting in frames
  // 15 and 30 and ending in frame 45.
  host->StopSequence(first);
  Frames(60);
  EXPECT_THAT(journal, ElementsAre("first.released", "second2@15", "second3@30", "second.released"));
}

// How a sequence is ended from inside its own step.
enum class InsideStop { StopAll, StopItself, DeactivateOwner, DestroyOwner };

struct InsideCase {
  InsideStop how;
  Journal expected;  // a sibling due in the same pass follows it
};
void PrintTo(const InsideCase& c, std::ostream* os) {
  *os << "stop #" << static_cast<int>(c.how);
}

// Takes a pointer to the id because the id is not known until StartSequence returns. It is read
// after the first wait, and by then the caller has stored it.
Sequence StopsFromInside(Journal* journal, Host* owner, InsideStop how, const SequenceId* self) {
  Farewell farewell{journal, "inside"};
  co_await WaitForSeconds(0.1);
  journal->push_back("before stop");
  switch (how) {
    case InsideStop::StopAll:
      owner->StopAllTimedSequences();
      break;
    case InsideStop::StopItself:
      owner->StopSequence(*self);
      break;
    case InsideStop::DeactivateOwner:
      owner->gameObject().SetActive(false);
      break;
    case InsideStop::DestroyOwner:
      Object::Destroy(&owner->gameObject());
      break;
  }
  // Stopping does not cut off code that is already running. The step carries on to its next
  // co_await and the frame is released there, so owner and locals are still used after the stop.
  journal->push_back("rest of the step");
  co_await NextFrame();
  journal->push_back("never");
}

class StopFromInside : public SequenceTest, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(StopFromInside, TheStepRunsToItsNextWaitAndTheSequenceEndsThere) {
  SequenceId self = 0;
  self = host->StartSequence(StopsFromInside(&journal, host, GetParam().how, &self));
  // The same wait, started second, so it falls due in frame 6 right after the one that stops. The
  // expected journals depend on that order.
  host->StartSequence(WaitThenNote(&journal, "sibling", 0.1));
  Frames(6);
  EXPECT_EQ(journal, GetParam().expected);
  journal.clear();
  Frames(10);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(Suspended(host), 0u);
}

// Stopping all or deactivating the owner frees the waiting sibling at once, in the middle of the
// other's step, so its release comes before "rest of the step". Stopping by id leaves the sibling
// to finish in frame 6. With a destroy the sibling still gets its turn, and the sequence that
// asked for it is released last.
INSTANTIATE_TEST_SUITE_P(
    Ways, StopFromInside,
    ::testing::Values(
        InsideCase{InsideStop::StopAll, {"before stop", "sibling.released", "rest of the step", "inside.released"}},
        InsideCase{InsideStop::StopItself,
                   {"before stop", "rest of the step", "inside.released", "sibling@6", "sibling.released"}},
        InsideCase{InsideStop::DeactivateOwner,
                   {"before stop", "sibling.released", "rest of the step", "inside.released"}},
        // a destroy takes effect at the end of the frame
        InsideCase{InsideStop::DestroyOwner,
                   {"before stop", "rest of the step", "sibling@6", "sibling.released", "inside.released"}}));

TEST_F(SequenceTest, StoppingAllFromInsideSparesASequenceStartedAfterwardsInTheSameStep) {
  struct Restarter {
    static Sequence Run(Journal* journal, Host* owner) {
      co_await WaitForSeconds(0.1);
      owner->StopAllTimedSequences();
      // The stop covers the sequences that existed when it was called. This one starts afterwards
      // in frame 6 and so finishes normally in frame 12.
      owner->StartSequence(WaitThenNote(journal, "fresh", 0.1));
    }
  };
  host->StartSequence(Restarter::Run(&journal, host));
  host->StartSequence(WaitThenNote(&journal, "old", 1.0));
  Frames(20);
  EXPECT_THAT(journal, ElementsAre("old.released", "fresh@12", "fresh.released"));
}

// --- What ends a sequence from outside ---

enum class Ending { DestroyObject, DestroyComponent, DestroyParent, DeactivateObject, DeactivateParent };

const char* EndingName(Ending ending) {
  switch (ending) {
    case Ending::DestroyObject:
      return "DestroyObject";
    case Ending::DestroyComponent:
      return "DestroyComponent";
    case Ending::DestroyParent:
      return "DestroyParent";
    case Ending::DeactivateObject:
      return "DeactivateObject";
    case Ending::DeactivateParent:
      return "DeactivateParent";
  }
  return "Unknown";
}
void PrintTo(Ending ending, std::ostream* os) {
  *os << EndingName(ending);
}

class EndedFromOutside : public SequenceTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndedFromOutside, TheSequenceIsReleasedAndNeverResumesEvenWhenTheObjectComesBack) {
  // The owner sits on a child of the car, so the two parent cases check that destroying or
  // deactivating reaches down the hierarchy.
  GameObject* body = GameObject::Create("body", &car->transform());
  Host* owner = body->AddComponent<Host>();
  owner->StartSequence(Steps(&journal, "s", 0.1));
  Frames(1);
  journal.clear();

  switch (GetParam()) {
    case Ending::DestroyObject:
      Object::Destroy(body);
      break;
    case Ending::DestroyComponent:
      Object::Destroy(owner);
      break;
    case Ending::DestroyParent:
      Object::Destroy(car);
      break;
    case Ending::DeactivateObject:
      body->SetActive(false);
      break;
    case Ending::DeactivateParent:
      car->SetActive(false);
      break;
  }
  // A destroy takes effect at the end of a frame, so one frame has to run before the release is
  // sure to be in the journal.
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("s.released"));
  // Bringing the object back must not revive the sequence. Sixty frames are more than enough for
  // the remaining steps to show up if it did.
  if (GetParam() == Ending::DeactivateObject) body->SetActive(true);
  if (GetParam() == Ending::DeactivateParent) car->SetActive(true);
  Frames(60);
  EXPECT_THAT(journal, ElementsAre("s.released"));
}

INSTANTIATE_TEST_SUITE_P(Ways, EndedFromOutside,
                         ::testing::Values(Ending::DestroyObject, Ending::DestroyComponent, Ending::DestroyParent,
                                           Ending::DeactivateObject, Ending::DeactivateParent),
                         [](const auto& info) { return std::string(EndingName(info.param)); });

TEST_F(SequenceTest, DisablingTheOwnerComponentAloneDoesNotStopItsSequences) {
  host->StartSequence(WaitThenNote(&journal, "done", 0.1));
  // Disabling the component differs from deactivating its object: the wait goes on and ends in
  // frame 6 as usual.
  host->SetEnabled(false);
  EXPECT_EQ(FrameOfNextNote(10), 6);
}

TEST_F(SequenceTest, AnInactiveOwnerCannotStartASequence) {
  car->SetActive(false);
  // The journal stays empty, without even a release, so the body must not have begun: calling the
  // coroutine function alone runs none of it, and the refused start returns 0.
  EXPECT_EQ(host->StartSequence(Steps(&journal, "s", 0.1)), 0u);
  Frames(30);
  EXPECT_THAT(journal, IsEmpty());
}

// --- Ownership ---

// A widget whose delayed step the game starts on the car, so hiding the widget does not end it.
class Hud : public Component {
 public:
  Journal* journal = nullptr;
  // A member coroutine keeps the this pointer in its frame, so the Hud has to stay alive until the
  // wait is over, whichever component owns the sequence. Hiding it is fine, as the object still
  // exists.
  Sequence Delay(double seconds) {
    co_await WaitForSeconds(seconds);
    journal->push_back(At("hud delay over"));
  }
};

TEST_F(SequenceTest, ASequenceStartedOnAnotherComponentBelongsToThatComponent) {
  GameObject* panel = GameObject::Create("hud");
  Hud* hud = panel->AddComponent<Hud>();
  hud->journal = &journal;

  // The owner is the component StartSequence is called on, not the one whose method made the
  // sequence. Hiding the panel or stopping the Hud's own sequences therefore leaves it running.
  host->StartSequence(hud->Delay(0.5));
  EXPECT_EQ(Suspended(host), 1u);
  EXPECT_EQ(Suspended(hud), 0u);
  panel->SetActive(false);
  hud->StopAllTimedSequences();
  Frames(30);
  EXPECT_THAT(journal, ElementsAre("hud delay over@30"));

  journal.clear();
  panel->SetActive(true);
  host->StartSequence(hud->Delay(0.5));
  // The reverse case: the panel is visible, but deactivating the car ends the sequence because the
  // car's component owns it.
  car->SetActive(false);
  Frames(60);
  EXPECT_THAT(journal, IsEmpty());
}

// --- Repeating calls ---

struct RepeatCase {
  float delay;
  float interval;
  std::vector<int> frames;  // frames with a call during the first 200
};
void PrintTo(const RepeatCase& c, std::ostream* os) {
  *os << "after " << c.delay << " s every " << c.interval << " s";
}

class Repeating : public SequenceTest, public ::testing::WithParamInterface<RepeatCase> {};

// Each call is expected a whole number of intervals after the first, so rounding must not build up
// over the run. With a delay of 0.25 s and an interval of 0.5 s the seventh call is in frame 15 +
// 6 * 30 = 195. A delay of zero still waits for the next frame, frame 1.
TEST_P(Repeating, CallsAfterTheDelayThenOnceEveryIntervalWithoutDrift) {
  std::vector<int> calls;
  host->InvokeRepeating([&calls] { calls.push_back(Time::frameCount); }, GetParam().delay, GetParam().interval);
  Frames(200);
  EXPECT_EQ(calls, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(CallEverySecond, Repeating,
                         ::testing::Values(RepeatCase{1.0f, 1.0f, {60, 120, 180}},
                                           RepeatCase{0.0f, 1.0f, {1, 61, 121, 181}},
                                           RepeatCase{0.25f, 0.5f, {15, 45, 75, 105, 135, 165, 195}}));

TEST_F(SequenceTest, ARepeatingCallEndsWithStopAllAndAOneOffCallRunsOnce) {
  int repeats = 0, once = 0;
  host->InvokeRepeating([&repeats] { ++repeats; }, 1.0f, 1.0f);
  host->Invoke([&once] { ++once; }, 0.5f);
  // 150 frames are 2.5 s: the one-off call runs in frame 30 and the repeating one in frames 60 and
  // 120. Its third call would come in frame 180, after the stop.
  Frames(150);
  host->StopAllTimedSequences();
  Frames(300);
  EXPECT_EQ(repeats, 2);
  EXPECT_EQ(once, 1);
}

// --- Faults inside a sequence ---

enum class FaultAt { FirstStep, LaterStep, WaitCondition };

const char* FaultAtName(FaultAt where) {
  switch (where) {
    case FaultAt::FirstStep:
      return "FirstStep";
    case FaultAt::LaterStep:
      return "LaterStep";
    case FaultAt::WaitCondition:
      return "WaitCondition";
  }
  return "Unknown";
}
void PrintTo(FaultAt where, std::ostream* os) {
  *os << FaultAtName(where);
}

// Throws from three different places: inside StartSequence, while being resumed a frame later, or
// from the wait's condition and not from a statement of the body. In each case the local Farewell
// still has to be destroyed.
Sequence Throws(Journal* journal, FaultAt where) {
  Farewell farewell{journal, "faulty"};
  if (where == FaultAt::FirstStep) throw std::runtime_error("lost the track");
  if (where == FaultAt::WaitCondition) {
    co_await WaitUntil([]() -> bool { throw std::runtime_error("lost the track"); });
  } else {
    co_await NextFrame();
    throw std::runtime_error("lost the track");
  }
  journal->push_back("never");
}

class Faults : public SequenceTest, public ::testing::WithParamInterface<FaultAt> {};

TEST_P(Faults, AnExceptionIsLoggedWithTheOwnerAndEndsThatSequenceOnly) {
  std::vector<std::string> errors;
  // The error is expected, so echoing is off for the run and turned on again below. The listener
  // collects the lines instead.
  SetLogEcho(false);
  const int listener = AddLogListener([&errors](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  host->StartSequence(WaitThenNote(&journal, "healthy", 0.1));
  // With FirstStep the exception is raised during this very call, and it has to end up in the log
  // and not reach the test.
  host->StartSequence(Throws(&journal, GetParam()));
  Frames(10);
  // The listener refers to a local vector, so it has to be removed before the test returns.
  RemoveLogListener(listener);
  SetLogEcho(true);

  EXPECT_THAT(journal, ElementsAre("faulty.released", "healthy@6", "healthy.released"));
  // An assertion, not an expectation, since the lines below read errors[0] and must not run on an
  // empty vector.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("'car'"));
  EXPECT_THAT(errors[0], ::testing::HasSubstr("lost the track"));
  // the scheduler still frees and resumes: a new sequence runs normally
  host->StartSequence(WaitThenNote(&journal, "after", 0.0));
  Frames(1);
  EXPECT_EQ(journal.back(), "after.released");
  EXPECT_EQ(Suspended(host), 0u);
}

INSTANTIATE_TEST_SUITE_P(Where, Faults,
                         ::testing::Values(FaultAt::FirstStep, FaultAt::LaterStep, FaultAt::WaitCondition),
                         [](const auto& info) { return std::string(FaultAtName(info.param)); });

}  // namespace
}  // namespace rl::testing
