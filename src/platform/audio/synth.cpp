/*
 * Computes sound as floating-point values and turns them into 16-bit clips. Render adds each
 * note's oscillator, scaled by its envelope, into a shared buffer, while EngineLoop evaluates one
 * periodic formula directly. Both pass their results through ToSample, so the limiter acts on the
 * finished mix and not on single notes.
 */
#include "platform/audio/synth.h"

#include "platform/scene/math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rl::synth {

namespace {
float Oscillator(Wave wave, float phase, uint32_t& noise) {
  float p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(2.0f * Mathf::PI * p);
    case Wave::Square:
      return p < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw:
      return 2.0f * p - 1.0f;
    case Wave::Triangle:
      return 1.0f - 4.0f * std::fabs(p - 0.5f);
    case Wave::Noise:
      // Unsigned wrap-around is part of this generator. The top 24 bits map to -1 up to just below
      // 1.
      noise = noise * 1664525u + 1013904223u;
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return 0.0f;
}

int16_t ToSample(float v) {
  // A soft limiter: overlapping notes get louder without wrapping round.
  v = std::tanh(v * 1.2f);
  // An input of 1 becomes tanh(1.2), about 0.834, and so sample 26677.
  return static_cast<int16_t>(std::lround(Mathf::Clamp(v, -1.0f, 1.0f) * 32000.0f));
}
}  // namespace

std::shared_ptr<AudioClip> Render(const std::string& name, const std::vector<Note>& notes) {
  float end = 0.0f;
  for (const Note& n : notes) end = std::max(end, n.start + n.duration);
  // The extra sample keeps the buffer non-empty: no notes give one silent sample.
  std::vector<float> mix(static_cast<size_t>(std::ceil(end * kRate)) + 1, 0.0f);
  // The fixed seed makes each render of the same notes identical.
  uint32_t noise = 12345u;
  for (const Note& n : notes) {
    const auto first = static_cast<size_t>(n.start * kRate);
    const auto count = static_cast<size_t>(n.duration * kRate);
    const float f1 = n.endFrequency > 0.0f ? n.endFrequency : n.frequency;
    // Summing the phase step by step keeps the wave continuous while a sweep changes its
    // frequency.
    double phase = 0.0;
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      float along = n.duration > 0.0f ? t / n.duration : 0.0f;
      // Sweeps move exponentially, as pitch is heard.
      float f = n.frequency * std::pow(f1 / n.frequency, along);
      phase += f / kRate;
      // The smallest ramp wins. With duration 0.1 and release 0.05, t = 0.075 gives 0.5.
      float env =
          std::min({1.0f, n.attack > 0 ? t / n.attack : 1.0f, n.release > 0 ? (n.duration - t) / n.release : 1.0f});
      mix[first + i] += Oscillator(n.wave, static_cast<float>(phase), noise) * n.level * std::max(env, 0.0f);
    }
  }
  std::vector<int16_t> samples(mix.size());
  std::transform(mix.begin(), mix.end(), samples.begin(), ToSample);
  return std::make_shared<AudioClip>(name, kRate, std::move(samples));
}

std::shared_ptr<AudioClip> EngineLoop(const std::string& name, float baseHz, float seconds) {
  // Whole cycles of the base tone, and the firing pulse at whole cycles too, so the end meets the start.
  int cycles = std::max(2, static_cast<int>(std::lround(baseHz * seconds)));
  // For 55 Hz and 1 s, 55 cycles become 56, giving 22451 samples.
  cycles += cycles % 2;  // the half-rate rumble needs an even count
  const int count = static_cast<int>(std::lround(static_cast<float>(cycles) / baseHz * kRate));
  std::vector<int16_t> samples(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    float p = static_cast<float>(i) / static_cast<float>(count) * static_cast<float>(cycles);
    float v = 0.45f * std::sin(2.0f * Mathf::PI * p) + 0.25f * std::sin(2.0f * Mathf::PI * p * 2.0f) +
              0.15f * std::sin(2.0f * Mathf::PI * p * 3.0f + 0.5f) + 0.1f * std::sin(2.0f * Mathf::PI * p * 0.5f);
    // Firing pulses: a throb twice per base cycle.
    v *= 0.75f + 0.25f * std::sin(2.0f * Mathf::PI * p * 2.0f);
    samples[static_cast<size_t>(i)] = ToSample(v * 0.8f);
  }
  return std::make_shared<AudioClip>(name, kRate, std::move(samples));
}

}  // namespace rl::synth
