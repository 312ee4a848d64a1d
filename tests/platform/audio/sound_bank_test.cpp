// The synthesised clips: each short, audible and unclipped; the engine loop seamless; the
// countdown three beeps and a higher go tone.
#include "platform/audio/sound_bank.h"
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rl {
namespace {

/// Mean absolute level of the samples from `from` to `to` seconds, 0..1.
float Level(const AudioClip& c, float from, float to) {
  int a = static_cast<int>(from * static_cast<float>(c.frequency()));
  int b = std::min(c.samplesCount(), static_cast<int>(to * static_cast<float>(c.frequency())));
  double sum = 0;
  for (int i = a; i < b; ++i) sum += std::abs(c.samples()[static_cast<size_t>(i)]) / 32768.0;
  return b > a ? static_cast<float>(sum / (b - a)) : 0.0f;
}

/// Sign changes per second from `from` to `to` seconds: twice the pitch of a pure tone.
float Crossings(const AudioClip& c, float from, float to) {
  int a = static_cast<int>(from * static_cast<float>(c.frequency()));
  int b = std::min(c.samplesCount(), static_cast<int>(to * static_cast<float>(c.frequency())));
  int n = 0;
  for (int i = a + 1; i < b; ++i)
    n += (c.samples()[static_cast<size_t>(i - 1)] < 0) != (c.samples()[static_cast<size_t>(i)] < 0);
  return static_cast<float>(n) / (to - from);
}

TEST(SoundBankTest, EveryClipIsShortAudibleAndUnclipped) {
  RegisterSoundBank();
  for (const std::string& name : SoundBankNames()) {
    auto clip = AudioClip::Load(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name, name);
    EXPECT_GT(clip->length(), 0.01f) << name;
    EXPECT_LT(clip->length(), 4.5f) << name;
    EXPECT_GT(Level(*clip, 0.0f, clip->length()), 0.01f) << name << " is silent";
    int16_t peak = 0;
    for (int16_t s : clip->samples()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_LT(peak, 32767) << name << " clips";
  }
  for (const char* path : {"Sounds/Victory", "Sounds/Race Countdown", "Sounds/confetti", "Sounds/confettiOLDD",
                           "Sounds/falling", "Sounds/switch", "Sounds/tick", "Sounds/victoryPanel"})
    EXPECT_TRUE(AudioClip::Load(path)) << path << " is a clip the game plays";
}

/// Root mean square and peak of the whole clip, 0..1.
struct Loudness {
  float rms = 0.0f;
  float peak = 0.0f;
};

Loudness Measure(const AudioClip& c) {
  Loudness l;
  double sum = 0;
  for (int16_t s : c.samples()) {
    const float v = static_cast<float>(s) / 32768.0f;
    sum += static_cast<double>(v) * v;
    l.peak = std::max(l.peak, std::fabs(v));
  }
  l.rms = c.samples().empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(c.samples().size())));
  return l;
}

TEST(SoundBankTest, TheRaceEffectsSitUnderTheEngine) {
  RegisterSoundBank();
  const Loudness engine = Measure(*AudioClip::Load("Sounds/Engine"));
  // Short clicks may be sharp, but none may be as loud as the engine or carry half its energy.
  for (const char* path : {"Sounds/shiftClunk", "Sounds/overRev", "Sounds/engineBlown", "Sounds/stall", "Sounds/nitro",
                           "Sounds/tyreSqueal", "Sounds/coinTick", "Sounds/click", "Sounds/heartbeat"}) {
    auto clip = AudioClip::Load(path);
    ASSERT_TRUE(clip) << path;
    const Loudness l = Measure(*clip);
    EXPECT_LT(l.peak, 0.6f * engine.peak) << path;
    EXPECT_LT(l.rms, 0.5f * engine.rms) << path;
    // Long enough to be caught by a frame at 30 frames a second.
    EXPECT_GT(clip->length(), 1.0f / 30.0f) << path;
    std::printf("%-20s peak %.2f rms %.2f of the engine's\n", path, l.peak / engine.peak, l.rms / engine.rms);
  }
}

TEST(SoundBankTest, EngineLoopJoinsEndToStartWithoutAClick) {
  RegisterSoundBank();
  auto loop = AudioClip::Load("Sounds/Engine");
  const auto& s = loop->samples();
  ASSERT_GT(s.size(), 100u);
  // The step across the join is no bigger than the steps inside the clip.
  int maxStep = 0;
  for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), maxStep);
}

TEST(SoundBankTest, CountdownIsThreeBeepsASecondApartThenAHigherGo) {
  RegisterSoundBank();
  auto c = AudioClip::Load("Sounds/Race Countdown");
  for (float t : {0.0f, 1.0f, 2.0f, 3.0f}) {
    EXPECT_GT(Level(*c, t + 0.05f, t + 0.2f), 0.1f) << "a tone at " << t << " s";
    if (t < 3.0f) {
      EXPECT_LT(Level(*c, t + 0.4f, t + 0.9f), 0.001f) << "silence after " << t << " s";
    }
  }
  EXPECT_GT(Crossings(*c, 3.05f, 3.4f), 1.8f * Crossings(*c, 0.05f, 0.2f)) << "the go tone is higher";
}

TEST(SynthTest, LoudMixesAreLimitedNotWrapped) {
  std::vector<synth::Note> notes;
  for (int i = 0; i < 8; ++i) notes.push_back({.duration = 0.1f, .frequency = 200.0f, .level = 1.0f});
  auto clip = synth::Render("loud", notes);
  int16_t lowest = 0, highest = 0;
  for (int16_t s : clip->samples()) {
    lowest = std::min(lowest, s);
    highest = std::max(highest, s);
  }
  EXPECT_GT(highest, 30000);
  EXPECT_LT(lowest, -30000);
  // A sine never jumps from one extreme to the other between two samples.
  for (size_t i = 1; i < clip->samples().size(); ++i)
    ASSERT_LT(std::abs(clip->samples()[i] - clip->samples()[i - 1]), 20000) << "wrapped at " << i;
}

}  // namespace
}  // namespace rl
