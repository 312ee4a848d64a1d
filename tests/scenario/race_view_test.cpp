// The race as the screen shows it beyond the chase camera, in headless races: the place and the gap
// to the leader, a marker for each rival out of view, the speed lines and blur, the nudge of a
// shift, and the next lane's rival in the picture whenever it is level with the player or ahead.
#include "scenario/headless_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace rl::testing {
namespace {

/// `setup`, then the `raceView` state printed every `step` seconds, `samples` times.
std::string Sampled(const std::string& setup, int samples, double step) {
  // std::to_string writes a double with six decimals, so a step of 0.2 becomes "wait 0.200000".
  // The setup must end in a newline, or its last command would run into the first wait.
  std::string script = "frames 2\n" + setup;
  for (int i = 0; i < samples; ++i) script += "wait " + std::to_string(step) + "\nprint raceView\n";
  return script;
}

std::vector<nlohmann::json> Views(const HeadlessRun& run) {
  std::vector<nlohmann::json> views;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("raceView = ", 0) == 0) views.push_back(nlohmann::json::parse(line.substr(11)));
  // The prefix includes " = ", so lines such as "raceView.nudge = " are passed over; 11 is its
  // length, and the rest of the line is parsed as JSON.
  return views;
}

// The race screen's canvas is 1242 units wide; a marker is 300 wide and 96 high.
constexpr double kHalfScreen = 621.0, kHalfMarkerW = 150.0, kMarkerH = 96.0;

TEST(RaceView, LeadingTheFieldRivalsBehindAreMarkedAtTheEdgeWithTheirGaps) {
  const HeadlessRun run = RunRedline("--seed 3", "frames 2\npref level 12\nload 1\nframes 2\nautoplay on\nwait 9\nprint raceView\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json view = run.Printed("raceView");
  ASSERT_TRUE(view.is_object()) << run.out;
  EXPECT_TRUE(view["shown"]);
  EXPECT_EQ(view["place"], 1);
  EXPECT_EQ(view["of"], 4);
  EXPECT_EQ(view["placeText"], "1ST");
  // The gap is negative while the player leads and positive behind the leader, whereas the text
  // puts a plus on a lead: a gap of -12.4 reads "+12 m".
  EXPECT_LT(view["gapToLeaderM"].get<double>(), 0.0) << "the lead over the next car";
  EXPECT_EQ(view["leaderGapText"].get<std::string>().front(), '+');
  // The texts are rewritten only when their metres change: they must still say this frame's gap.
  EXPECT_EQ(view["leaderGapText"], "+" + std::to_string(std::lround(-view["gapToLeaderM"].get<double>())) + " m");
  EXPECT_GT(view["speedFeel"].get<double>(), 0.3);
  EXPECT_GT(view["speedLinesAlpha"].get<double>(), 0.1);
  EXPECT_GT(view["edgeBlur"].get<double>(), 0.3);

  std::vector<double> heights;
  for (const nlohmann::json& rival : view["rivals"]) {
    const std::string name = rival["name"];
    // Positive means that the player is in front of this rival, so more than 3 m here puts each
    // one clearly behind.
    EXPECT_GT(rival["playerAheadM"].get<double>(), 3.0) << name;
    if (rival["inView"]) {
      EXPECT_FALSE(rival.contains("marker")) << name;
      continue;
    }
    ASSERT_TRUE(rival.contains("marker")) << name << " is out of view without a marker";
    const std::string text = rival["marker"]["text"];
    EXPECT_EQ(text.rfind(name + "  +", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 2), " m") << text;
    // The name, two spaces, a plus and the rounded metres: 23.6 m ahead of a rival gives its name
    // followed by "  +24 m".
    EXPECT_EQ(text, name + "  +" + std::to_string(std::lround(rival["playerAheadM"].get<double>())) + " m");
    const double x = rival["marker"]["position"][0], y = rival["marker"]["position"][1];
    // x is measured from the middle of the canvas, so with half a marker's width of 150 the centre
    // can go no further than 471 to either side.
    EXPECT_LE(std::abs(x) + kHalfMarkerW, kHalfScreen) << name << " sticks out of the screen";
    // Compares this marker with those accepted before it, which covers each pair once. Centres
    // exactly 96 apart are allowed, as the markers then just touch.
    for (double other : heights) EXPECT_GE(std::abs(other - y), kMarkerH) << name << " overlaps a marker";
    heights.push_back(y);
  }
  // Rivals in view are skipped by the loop, so without this check the marker rules could pass with
  // no marker tested.
  EXPECT_FALSE(heights.empty()) << "at 9 s every rival is behind the camera";
}

// The start is tapped but no gear is, so the player stands still while the three rivals drive off;
// after 5 s fourth place and a positive gap are certain enough to compare the wording in each
// language.
TEST(RaceView, BehindTheFieldThePlaceAndTheGapToTheLeaderInTheLanguage) {
  const std::string setup = "pref level 7\nload 1\nframes 2\ntap ttpPanel\nwait 5\nprint raceView\n";
  const std::pair<const char*, const char*> languages[] = {{"en", "4TH"}, {"ja", "4\u4F4D"}, {"ru", "4-\u0415"}};
  for (const auto& [lang, fourth] : languages) {
    const HeadlessRun run = RunRedline(std::string("--seed 3 --lang ") + lang, "frames 2\n" + setup);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json view = run.Printed("raceView");
    ASSERT_TRUE(view.is_object()) << run.out;
    EXPECT_EQ(view["place"], 4) << lang << ": standing in neutral";
    EXPECT_EQ(view["placeText"], fourth) << lang;
    EXPECT_GT(view["gapToLeaderM"].get<double>(), 5.0) << lang;
    const std::string gap = view["leaderGapText"];
    EXPECT_EQ(gap.front(), '-') << lang << " " << gap;
    // substr counts bytes, not letters. The Cyrillic metre sign takes two bytes in UTF-8 and the
    // Latin one takes one, so the length of the tail depends on the language.
    EXPECT_EQ(gap.substr(gap.size() - (std::string(lang) == "ru" ? 2 : 1)), std::string(lang) == "ru" ? "\u043C" : "m")
        << lang << " " << gap;
  }
}

TEST(RaceView, HiddenUntilTheRaceRunsAndGoneAfterTheFinish) {
  // The view is printed once in the menu and once after 20 s of autoplay. The `expect` between
  // them makes sure the race is no longer running when the second is taken, and both must be
  // equally empty.
  const HeadlessRun run = RunRedline(
      "--seed 3", "frames 2\npref level 2\nload 1\nframes 2\nprint raceView\nautoplay on\nwait 20\nexpect race.state "
                  "!= \"Normal\"\nprint raceView\n");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::vector<nlohmann::json> views = Views(run);
  ASSERT_EQ(views.size(), 2u);
  for (const nlohmann::json& view : views) {
    EXPECT_FALSE(view["shown"]);
    EXPECT_EQ(view["rivals"], nlohmann::json::array());
    EXPECT_EQ(view["edgeBlur"], 0.0);
    EXPECT_EQ(view["nudge"], nlohmann::json::array({0.0, 0.0}));
  }
}

// Nudge and gear are printed after each of 600 frames, so the length of a nudge can be counted in
// frames and set against the number of gear changes seen.
TEST(RaceView, EachShiftNudgesThePictureForAMoment) {
  std::string script = "frames 2\npref level 2\nload 1\nframes 2\nautoplay on\n";
  for (int i = 0; i < 600; ++i) script += "frames 1\nprint raceView.nudge\nprint player.currentGear\n";
  const HeadlessRun run = RunRedline("--seed 3", script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::istringstream lines(run.out);
  int gear = 0, shifts = 0, nudgedFrames = 0, longest = 0, running = 0;
  double deepest = 0.0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("player.currentGear = ", 0) == 0) {
      const int now = std::stoi(line.substr(21));
      // Passing through neutral is not counted, so going from 1 to 0 to 2 is one shift and not
      // two. The first gear taken from the initial 0 counts as well.
      if (now != gear && now != 0) ++shifts;
      gear = now;
    } else if (line.rfind("raceView.nudge = ", 0) == 0) {
      const nlohmann::json nudge = nlohmann::json::parse(line.substr(17));
      const double down = nudge[1];
      const bool nudged = down < 0.0;
      nudgedFrames += nudged ? 1 : 0;
      // Counts consecutive nudged frames and falls back to 0 on the first still one, so `longest`
      // holds the longest unbroken nudge.
      running = nudged ? running + 1 : 0;
      longest = std::max(longest, running);
      // The offset goes negative, so the deepest nudge is the minimum. The checks below want it
      // between -0.05 and -0.005.
      deepest = std::min(deepest, down);
    }
  }
  // The bound below scales with the shifts and would mean little with hardly any: three shifts ask
  // for at least 16 nudged frames.
  ASSERT_GE(shifts, 3);
  EXPECT_GT(nudgedFrames, shifts * 5) << "every shift nudges";
  EXPECT_LE(longest, 16) << "a nudge is brief (about a fifth of a second)";
  EXPECT_LT(deepest, -0.005);
  EXPECT_GT(deepest, -0.05) << "a nudge is slight";
}

// One way into the race for NextLaneRival. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct Chase {
  const char* name;
  std::string setup;
};

// GoogleTest finds this overload through the argument's namespace and prints the name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Chase& c, std::ostream* os) {
  *os << c.name;
}

class NextLaneRival : public ::testing::TestWithParam<Chase> {};

// The next lane's car sits closest beside the player; the lanes and the camera's field of view keep
// it in the picture whenever it is level with the player or ahead, however the race goes.
TEST_P(NextLaneRival, IsInThePictureWheneverLevelOrAhead) {
  // 100 samples 0.2 s apart follow the race for 20 s after the setup.
  const HeadlessRun run = RunRedline("--seed 3", Sampled(GetParam().setup, 100, 0.2));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  int level = 0;
  for (const nlohmann::json& view : Views(run)) {
    // Skips samples from before the start and after the finish, when the view is hidden. It also
    // keeps the index below off an empty array.
    if (!view["shown"] || view["rivals"].empty()) continue;
    const nlohmann::json& next = view["rivals"][0];
    const double ahead = -next["playerAheadM"].get<double>();
    // Allows 1 m of slack: a rival 0.8 m behind still counts as level and must be visible, while
    // one 1.5 m behind may be out of view.
    if (ahead < -1.0) continue;
    ++level;
    EXPECT_TRUE(next["inView"]) << next["name"] << " " << ahead << " m ahead is out of the picture";
  }
  // Makes sure the loop judged enough samples; a race with the rival always behind would otherwise
  // pass without testing anything.
  EXPECT_GT(level, 5) << "the race never had the rival level or ahead";
}

// The wait between the tap and autoplay sets how far the player falls back first: 0.3 s keeps the
// field close, 4 s leaves it to be caught, and 6 s lets the rival get well away.
INSTANTIATE_TEST_SUITE_P(
    Races, NextLaneRival,
    ::testing::Values(Chase{"AtTheStart", "pref level 7\nload 1\nframes 2\ntap ttpPanel\nwait 0.3\nautoplay on\n"},
                      Chase{"CatchingUpFromBehind", "pref level 12\nload 1\nframes 2\ntap ttpPanel\nwait 4\nautoplay on\n"},
                      Chase{"ABossFarAhead", "pref level 10\nload 1\nframes 2\ntap ttpPanel\nwait 6\nautoplay on\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl::testing
