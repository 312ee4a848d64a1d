// The automation script runner: exit codes, messages naming the line, expect, and the state registry.
#include "platform/app/script_runner.h"
#include "platform/app/automation.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace rl::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// What one script leaves behind: its exit code and the text of its two streams, kept apart so that
// a test can tell results from error messages.
struct RunResult {
  int code;
  std::string out, err;
};

// Each test gets an engine with one empty scene loaded and feeds scripts to it as text through
// Run().
class ScriptRunnerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The build list has to be set before the load, which picks its scene by index in that list.
    world().SetBuildList({SceneDef{"Empty", [] {}}});
    world().LoadSceneNow(0);
    RegisterCoreAutomation(engine());
  }
  // Every call makes a new runner, so line numbers start again at 1, but the engine is the
  // fixture's: frames already run and states or commands already added are still there on a second
  // call in the same test.
  RunResult Run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    // A frame lasts 1/60 s, which the frame counts expected after a wait depend on.
    ScriptRunner runner(engine(), 1.0 / 60.0, out, err);
    // The name is only a label for messages; the script itself comes from the string stream.
    const int code = runner.Run(in, "run.txt");
    return {code, out.str(), err.str()};
  }
};

// --- Exit codes and messages ---

struct ExitCase {
  const char* name;
  const char* script;
  int code;
  const char* message;  // the start of what goes to the error stream ("" for none)
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExitCase. It makes a failing case show its name.
void PrintTo(const ExitCase& c, std::ostream* os) {
  *os << c.name;
}

class ExitCodes : public ScriptRunnerTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCodes, AScriptEndsWithItsCodeAndAMessageNamingTheLine) {
  const RunResult r = Run(GetParam().script);
  EXPECT_EQ(r.code, GetParam().code);
  // The empty message needs a branch of its own, because every text starts with "" and StartsWith
  // would let any error output through.
  if (*GetParam().message == '\0') {
    EXPECT_THAT(r.err, IsEmpty());
  } else {
    EXPECT_THAT(r.err, StartsWith(GetParam().message));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ExitCodes,
    ::testing::Values(
        ExitCase{"RanToItsEnd", "frames 120\nexpect time.frame == 120\n", 0, ""}, ExitCase{"EmptyScript", "", 0, ""},
        ExitCase{"CommentsAndBlankLines", "# warm up\n\n   \nframes 2 # two frames\nexpect time.frame == 2", 0, ""},
        ExitCase{"WindowsLineEnds", "frames 2\r\nexpect time.frame == 2\r\n", 0, ""},
        ExitCase{"FailedExpectShowsWhatWasFound", "frames 3\nexpect time.frame == 4\n", 1,
                 "run.txt:2: expect time.frame == 4 failed: found 3"},
        ExitCase{"StopsAtTheFirstFailure", "expect time.frame == 5\nfly\n", 1, "run.txt:1: "},
        ExitCase{"UnknownCommand", "frames 1\n\n# then\nfly away\n", 2, "run.txt:4: unknown command 'fly'"},
        ExitCase{"FramesNotANumber", "frames ten", 2, "run.txt:1: usage: frames N"},
        ExitCase{"FramesMissing", "frames", 2, "run.txt:1: usage: frames N"},
        ExitCase{"FramesTwice", "frames 1 2", 2, "run.txt:1: usage: frames N"},
        ExitCase{"FramesNegative", "frames -1", 2, "run.txt:1: usage: frames N"},
        ExitCase{"FramesFraction", "frames 1.5", 2, "run.txt:1: usage: frames N"},
        ExitCase{"FramesTrailingText", "frames 3x", 2, "run.txt:1: usage: frames N"},
        ExitCase{"FramesPastTheCounter", "frames 4294967297", 2, "run.txt:1: usage: frames N"},
        ExitCase{"WaitNotANumber", "wait soon", 2, "run.txt:1: usage: wait SECONDS"},
        ExitCase{"WaitNegative", "wait -0.5", 2, "run.txt:1: usage: wait SECONDS"},
        ExitCase{"WaitNotANumberAtAll", "wait nan", 2, "run.txt:1: usage: wait SECONDS"},
        ExitCase{"WaitForever", "wait inf", 2, "run.txt:1: usage: wait SECONDS"},
        ExitCase{"WaitPastTheCounter", "wait 1e12", 2, "run.txt:1: wait: at most 1000000 s in one command, not 1e12"},
        ExitCase{"WaitAYear", "wait 30000000", 2, "run.txt:1: wait: at most 1000000 s in one command"},
        ExitCase{"FramesAllTheCounterHolds", "frames 2147483647", 2,
                 "run.txt:1: frames: at most 100000000 frames in one command, not 2147483647"},
        ExitCase{"FramesOnePastTheMost", "frames 100000001", 2, "run.txt:1: frames: at most 100000000 frames"},
        ExitCase{"ExpectValueNotJson", "expect time.frame == ten", 2,
                 "run.txt:1: expect: VALUE is not a JSON literal: ten"},
        ExitCase{"ExpectUnknownOperator", "expect time.frame =~ 1", 2, "run.txt:1: usage: expect PATH OP VALUE"},
        ExitCase{"ExpectWithoutValue", "expect time.frame ==", 2, "run.txt:1: usage: expect PATH OP VALUE"},
        ExitCase{"PrintWithoutPath", "print", 2, "run.txt:1: usage: print PATH"},
        ExitCase{"LoadUnknownScene", "load 3", 2, "run.txt:1: load: no scene with build index 3"}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

TEST_F(ScriptRunnerTest, WaitRunsFramesUntilTheSecondsHavePassed) {
  // Half a second is 30 frames. 0.51 s is 30.6 frames, rounded up to 31, which makes 61 in all. A
  // wait of 0 is accepted.
  EXPECT_EQ(Run("wait 0.5\nexpect time.frame == 30\nwait 0.51\nexpect time.frame == 61\nwait 0").code, 0);
}

// --- expect ---

struct ExpectCase {
  const char* check;  // after three frames in the empty scene
  // When false, the script must end with 1 and not 2: a comparison that does not hold is a failed
  // check, even across kinds or on a missing path, and not a faulty line.
  bool holds;
};
void PrintTo(const ExpectCase& c, std::ostream* os) {
  *os << c.check;
}

class Expect : public ScriptRunnerTest, public ::testing::WithParamInterface<ExpectCase> {};

TEST_P(Expect, ComparesTheFoundValueWithAJsonLiteral) {
  // The three frames give time.frame the value 3 and time.time about 3 / 60 = 0.05, the numbers
  // the cases are written for.
  const RunResult r = Run(std::string("frames 3\nexpect ") + GetParam().check + "\n");
  EXPECT_EQ(r.code, GetParam().holds ? 0 : 1) << r.err;
}

// Time is bracketed between 0.049 and 0.051 because the sum of the frame steps need not be exactly
// 0.05. The text with # inside quotes must be compared whole; cut at the #, it would be broken
// JSON and end with 2 instead of 1. Null equals null but has no order, so "nothing >= null" fails
// although "nothing.here == null" holds.
INSTANTIATE_TEST_SUITE_P(
    Operators, Expect,
    ::testing::Values(ExpectCase{"time.frame == 3", true}, ExpectCase{"time.frame != 3", false},
                      ExpectCase{"time.frame < 4", true}, ExpectCase{"time.frame < 3", false},
                      ExpectCase{"time.frame <= 3", true}, ExpectCase{"time.frame <= 2", false},
                      ExpectCase{"time.frame > 2", true}, ExpectCase{"time.frame > 3", false},
                      ExpectCase{"time.frame >= 3", true}, ExpectCase{"time.frame >= 3.5", false},
                      // numbers compare as numbers, whatever their JSON kind
                      ExpectCase{"time.frame == 3.0", true}, ExpectCase{"time.scale == 1", true},
                      ExpectCase{"time.time > 0.049", true}, ExpectCase{"time.time < 0.051", true},
                      ExpectCase{"scene.index == 0", true}, ExpectCase{"scene.name == \"Empty\"", true},
                      ExpectCase{"scene.name != \"Empty\"", false}, ExpectCase{"scene.name < \"F\"", true},
                      ExpectCase{"scene.name == \"Empty # not a comment\"", false},
                      ExpectCase{"scene == {\"index\": 0, \"name\": \"Empty\"}", true},
                      // a missing path reads as null
                      ExpectCase{"nothing.here == null", true}, ExpectCase{"scene.missing == null", true},
                      ExpectCase{"time.frame.deeper == null", true}, ExpectCase{"scene.missing == 0", false},
                      // ordering between different kinds never holds
                      ExpectCase{"scene.name > 1", false}, ExpectCase{"nothing < 1", false},
                      ExpectCase{"nothing >= null", false}));

// --- Single-precision values ---

class SinglePrecision : public ScriptRunnerTest {
 protected:
  void SetUp() override {
    ScriptRunnerTest::SetUp();
    // The JSON library stores every float widened to a double, so 1.2f is held as
    // 1.2000000476837158, while "third" is a double from the start. The pairs that begin with a
    // string make an object; the two speeds do not, so they stay an array.
    engine().automation().AddState("car", [] {
      return nlohmann::json{{"power", 1.2f}, {"third", 1.0 / 3.0}, {"coins", 2000}, {"speeds", {87.3f, 0.1f}}};
    });
  }
};

TEST_F(SinglePrecision, AFloatPrintsInTheShortestTextThatReadsBackToIt) {
  const RunResult r = Run("print car.power\nprint car.speeds\nprint car.third\nprint car.coins\n");
  EXPECT_EQ(r.code, 0) << r.err;
  // A true double keeps its own digits.
  EXPECT_EQ(r.out, "car.power = 1.2\ncar.speeds = [87.3,0.1]\ncar.third = 0.3333333333333333\ncar.coins = 2000\n");
  // Parsing the dump and writing the value again shows that the short form is in the dump too, not
  // just in print.
  EXPECT_EQ(nlohmann::json::parse(Run("dump\n").out)["car"]["power"].dump(), "1.2");
}

TEST_F(SinglePrecision, EqualityAllowsOneSingleStepButWholeNumbersCompareExactly) {
  // Near 1.2 neighbouring floats are 2^-23 apart, about 0.00000012. 1.2f is about 1.20000005, so
  // 1.2000003 lies two steps up and no longer counts as equal. The coins are a whole number and
  // get no such allowance. The != case must always be the opposite of ==.
  const struct {
    const char* check;
    bool holds;
  } cases[] = {
      {"car.power == 1.2", true},        {"car.power == 1.2000000476837158", true},
      {"car.power == 1.2000001", true},   // the next float up
      {"car.power == 1.2000003", false},  // two steps away
      {"car.power != 1.2", false},       {"car.third == 0.33333334", true},
      {"car.coins == 2000", true},       {"car.coins == 2000.5", false},
      {"car.coins == 2001", false},      {"car.speeds.0 == 87.3", true},
  };
  for (const auto& c : cases) {
    const RunResult r = Run(std::string("expect ") + c.check + "\n");
    EXPECT_EQ(r.code, c.holds ? 0 : 1) << c.check << ": " << r.err;
  }
}

// --- Output ---

TEST_F(ScriptRunnerTest, PrintWritesOnePathAndItsJsonValueALine) {
  // The last path does not exist: print writes null for it and the run still ends with 0.
  const RunResult r = Run("frames 2\nprint time.frame\nprint scene.name\nprint no.such.path\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "time.frame = 2\nscene.name = \"Empty\"\nno.such.path = null\n");
}

TEST_F(ScriptRunnerTest, TextThatIsNotUtf8ShowsAsReplacementCharactersInPrintAndDump) {
  // The key holds a byte that UTF-8 never uses, and the value ends in the first byte of a two-byte
  // character whose second is missing.
  engine().automation().AddState("profile", [] { return nlohmann::json{{"name\xff", "caf\xc3"}}; });
  const RunResult r = Run("print profile\ndump\nexpect profile.x == 1\n");
  // The 1 comes from the last line's expect alone. Had the bad bytes made print or dump throw, the
  // run would have ended earlier with 2.
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_THAT(r.out, StartsWith("profile = {\"name\xef\xbf\xbd\":\"caf\xef\xbf\xbd\"}\n"));
  // Print wrote exactly one line, so the dump begins after the first line break.
  const size_t dumped = r.out.find('\n') + 1;
  // With exceptions turned off, parse returns a discarded value for bad JSON, which fails the
  // check instead of throwing out of the test.
  EXPECT_FALSE(nlohmann::json::parse(r.out.substr(dumped), nullptr, false).is_discarded());
  EXPECT_THAT(r.err, HasSubstr("failed: found null"));
}

// A plain TEST, since the check is a free function that needs no engine.
TEST(Utf8, WellFormedTextOnly) {
  // The last entry is U+10FFFF, the highest code point there is.
  for (const char* good : {"", "level", "caf\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x8f\x81", "\xf4\x8f\xbf\xbf"})
    EXPECT_TRUE(IsValidUtf8(good)) << good;
  // Covers a byte that is never legal, characters cut short, overlong forms, a surrogate half, a
  // value just past U+10FFFF and a continuation byte on its own. Each needs its own rule in the
  // check, so none of them stands in for another.
  for (const char* bad :
       {"\xff", "caf\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\x80", "\xe2\x82"})
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
}

TEST_F(ScriptRunnerTest, DumpWritesTheWholeStateAsOneJsonDocument) {
  const RunResult r = Run("frames 1\ndump\n");
  // An assertion, because parsing the output of a failed run would only throw and hide the exit
  // code.
  ASSERT_EQ(r.code, 0);
  // The whole output is parsed, so dump may write nothing besides the document.
  const nlohmann::json state = nlohmann::json::parse(r.out);
  EXPECT_EQ(state["scene"]["name"], "Empty");
  EXPECT_EQ(state["time"]["frame"], 1);
}

// --- What later subsystems add ---

TEST_F(ScriptRunnerTest, SubsystemsAddStateWithListsAndCommandsOfTheirOwn) {
  Automation& automation = engine().automation();
  // The state is a list, so a number in the path picks an entry: analytics.1 is the levelEnd
  // event. An index past the end, a word or a negative number reads as null, like any missing
  // path.
  automation.AddState("analytics", [] {
    return nlohmann::json::array({{{"type", "levelStart"}}, {{"type", "levelEnd"}, {"level", 2}}});
  });
  // The command holds a reference to this vector, so it has to outlive each run that can honk.
  std::vector<std::string> honks;
  automation.AddCommand("honk", "honk TEXT",
                        [&honks](const ScriptLine& line, ScriptRunner&) { honks.push_back(line.rest); });
  const RunResult r =
      Run("expect analytics.1.type == \"levelEnd\"\nexpect analytics.1.level == 2\n"
          "expect analytics.2 == null\nexpect analytics.x == null\nexpect analytics.-1 == null\n"
          "honk  two  words\n");
  EXPECT_EQ(r.code, 0) << r.err;
  // The double space survives because the command takes the raw rest of the line; joined arguments
  // would have lost it.
  EXPECT_THAT(honks, ::testing::ElementsAre("two  words"));
}

TEST_F(ScriptRunnerTest, ACommandOrStateThatThrowsEndsTheRunWithCodeTwoAndItsLine) {
  engine().automation().AddState("broken", []() -> nlohmann::json { throw std::runtime_error("no car yet"); });
  engine().automation().AddCommand("tap", "tap NAME", [](const ScriptLine& line, ScriptRunner&) {
    // A ScriptError brings its own exit code, and the runner adds the file and line here as well.
    // The quotes are gone from the argument by now, so the message can put its own around the
    // name.
    throw ScriptError(2, "tap: no active object named '" + line.args.at(0) + "'");
  });
  RunResult r = Run("frames 1\nprint broken.speed\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_THAT(r.err, StartsWith("run.txt:2: no car yet"));
  r = Run("tap \"Play Button\"\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_THAT(r.err, StartsWith("run.txt:1: tap: no active object named 'Play Button'"));
}

// --- Parsing a line ---

struct ParseCase {
  const char* text;
  const char* command;
  // Quotes group words and are removed; an empty pair still counts as an argument.
  std::vector<std::string> args;
  // The text after the command as written, quotes and inner spaces kept, but without the outer
  // blanks and the comment.
  const char* rest;
};
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.text;
}

// Parse is static, so these cases need no engine and skip the fixture above.
class Parse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parse, SplitsTheCommandWordArgumentsAndRawRest) {
  const ScriptLine line = ScriptRunner::Parse(GetParam().text, 7);
  // The number is handed in by the caller and must come back unchanged; 7 has no other meaning.
  EXPECT_EQ(line.number, 7);
  EXPECT_EQ(line.command, GetParam().command);
  EXPECT_EQ(line.args, GetParam().args);
  EXPECT_EQ(line.rest, GetParam().rest);
}

// A # starts a comment only outside quotes, so "#1 driver" stays whole while "# why" is dropped. A
// line with nothing but a comment gives an empty command, no arguments and an empty rest.
INSTANTIATE_TEST_SUITE_P(
    Lines, Parse,
    ::testing::Values(ParseCase{"frames 10", "frames", {"10"}, "10"},
                      ParseCase{"  \tframes   10  ", "frames", {"10"}, "10"},
                      ParseCase{"type Name \"Ali Veli\"", "type", {"Name", "Ali Veli"}, "Name \"Ali Veli\""},
                      ParseCase{"type Name \"\"", "type", {"Name", ""}, "Name \"\""},
                      ParseCase{"print time.frame # why", "print", {"time.frame"}, "time.frame"},
                      ParseCase{"pref name \"#1 driver\"", "pref", {"name", "#1 driver"}, "name \"#1 driver\""},
                      ParseCase{"# only a comment", "", {}, ""}, ParseCase{"dump", "dump", {}, ""}));

}  // namespace
}  // namespace rl::testing
