// Synth: the sound effects are synthesised, not recorded: tones with envelopes, sweeps and noise
// bursts mixed into a clip.
#pragma once

#include "platform/audio/audio_clip.h"

#include <memory>
#include <string>
#include <vector>

namespace rl::synth {

inline constexpr int kRate = 22050;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Note {
  /// Seconds from the clip's start.
  float start = 0.0f;
  float duration = 0.1f;
  /// Hz at the start and at the end (a sweep when they differ).
  float frequency = 440.0f;
  float endFrequency = 0.0f;  // 0: the same as `frequency`
  Wave wave = Wave::Sine;
  /// 0..1 peak level.
  float level = 0.5f;
  /// Seconds of the fade in and of the fade out.
  float attack = 0.005f;
  float release = 0.05f;
};

/// Mixes the notes into one clip, as long as the last note; loud mixes are limited, not clipped.
std::shared_ptr<AudioClip> Render(const std::string& name, const std::vector<Note>& notes);

/// A seamless engine loop: a low rumble with its harmonics, whole cycles only, so it loops
/// without a click and its pitch follows the source's pitch.
std::shared_ptr<AudioClip> EngineLoop(const std::string& name, float baseHz, float seconds);

}  // namespace rl::synth
