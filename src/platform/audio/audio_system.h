// AudioSystem: once per frame moves every source's play heads on and makes the device follow
// them; adds the `sounds` automation state.
#pragma once

#include "platform/app/engine.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace rl {

class AudioSystem : public EngineSystem {
 public:
  /// Takes part in `engine`'s frames until destroyed; adds the `sounds` state.
  AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* current() { return current_; }
  AudioDevice& device() { return *device_; }

  /// After the frame: play heads move on by the frame's real time, the device follows.
  void EndFrame() override;
  /// Frees what the device holds for `source` (its destruction).
  void Release(AudioSource& source);
  /// What plays now: each playing source (object, clip, volume, pitch, loop, time) and one-shot.
  nlohmann::json State() const;

 private:
  void Sync(AudioSource& s, float dt);
  static inline AudioSystem* current_ = nullptr;
  Engine* engine_;
  Vector3 lastEars_{0.0f};
  const Transform* lastEarsObject_ = nullptr;  // a new pair of ears has no speed yet
  std::unique_ptr<AudioDevice> device_;
};

/// Installs the audio system into `engine`: the silent device when `silent` (headless runs), else
/// OpenAL, falling back to the silent device with a one-line notice; registers the sound bank.
/// Replaces an earlier installation.
AudioSystem& InstallAudio(Engine& engine, bool silent);

}  // namespace rl
