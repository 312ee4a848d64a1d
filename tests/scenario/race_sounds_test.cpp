// The race's sound effects, heard where a player would hear them: each moment of a headless race
// plays its clip (read from the `sounds` state every frame), and with sound off every one of them
// plays silently.
#include "scenario/headless_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace rl::testing {
namespace {

/// Every one-shot the script saw playing, by clip, with the loudest volume it played at.
std::map<std::string, float> OneShotsHeard(const HeadlessRun& run) {
  std::map<std::string, float> heard;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("sounds = ", 0) != 0) continue;
    for (const nlohmann::json& sound : nlohmann::json::parse(line.substr(9))) {
      if (!sound.value("oneShot", false)) continue;
      float& loudest = heard.try_emplace(sound["clip"].get<std::string>(), 0.0f).first->second;
      loudest = std::max(loudest, sound["volume"].get<float>());
    }
  }
  return heard;
}

/// `setup`, then the `sounds` state printed after each of `frames` frames.
std::string Sampled(const std::string& setup, int frames) {
  std::string script = "frames 2\npref username \"Ace\"\n" + setup;
  for (int i = 0; i < frames; ++i) script += "frames 1\nprint sounds\n";
  return script;
}

struct Moment {
  const char* name;
  std::string setup;
  int frames;
  std::set<std::string> clips;
};

void PrintTo(const Moment& m, std::ostream* os) {
  *os << m.name;
}

const std::vector<Moment>& Moments() {
  static const std::vector<Moment> moments = {
      // The tap to play clicks; the countdown and the victory keep their own clips beside the new ones.
      {"AWonRace",
       "pref level 3\nload 1\nframes 2\nautoplay on\n",
       1800,
       {"Sounds/click", "Sounds/Race Countdown", "Sounds/shiftClunk", "Sounds/tyreSqueal", "Sounds/Victory",
        "Sounds/heartbeat", "Sounds/coinTick"}},
      // Held in second gear over the limit: the warning, then the bang.
      {"ABlownEngine",
       "pref level 3\nremote engineBombActive true\nload 1\nframes 2\nautoplay on\nwait 7\nautoplay off\n",
       420,
       {"Sounds/overRev", "Sounds/engineBlown"}},
      // Fifth gear tapped at a crawl.
      {"AStall",
       "pref level 3\npref driveMode 3\nload 1\nframes 2\nautoplay on\nwait 1\nautoplay off\ntap Slot5\n",
       300,
       {"Sounds/stall"}},
      {"ANitro",
       "pref level 3\nremote nitroActivateSecond 0\nremote nitroActivateLevel 1\nload 1\nframes 2\nautoplay on\n",
       600,
       {"Sounds/nitro"}},
  };
  return moments;
}

class RaceSounds : public ::testing::TestWithParam<Moment> {};

TEST_P(RaceSounds, EachMomentPlaysItsClip) {
  const Moment& m = GetParam();
  const HeadlessRun run = RunRedline("--seed 5", Sampled(m.setup, m.frames));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::map<std::string, float> heard = OneShotsHeard(run);
  for (const std::string& clip : m.clips) {
    ASSERT_TRUE(heard.count(clip)) << clip << " never played";
    EXPECT_FLOAT_EQ(heard.at(clip), 1.0f) << clip;
  }
}

TEST_P(RaceSounds, WithSoundOffEveryMomentIsSilent) {
  const Moment& m = GetParam();
  const HeadlessRun run = RunRedline("--seed 5", Sampled("pref soundLevel 0\n" + m.setup, m.frames));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::map<std::string, float> heard = OneShotsHeard(run);
  for (const std::string& clip : m.clips) ASSERT_TRUE(heard.count(clip)) << clip << " never played";
  for (const auto& [clip, loudest] : heard) EXPECT_EQ(loudest, 0.0f) << clip << " was heard";
}

INSTANTIATE_TEST_SUITE_P(Moments, RaceSounds, ::testing::ValuesIn(Moments()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl::testing
