// AudioDevice: what the sources play through. OpenAL Soft in windowed runs; a silent device in
// headless runs and tests, and wherever no sound device opens.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/scene/math.h"

#include <cstdint>
#include <memory>
#include <string>

namespace rl {

/// Where the ears are and how they move (metres per second, for the Doppler shift).
struct ListenerPose {
  Vector3 position{0.0f};
  Vector3 forward{0.0f, 0.0f, 1.0f};
  Vector3 up{0.0f, 1.0f, 0.0f};
  Vector3 velocity{0.0f};
  float gain = 1.0f;
};

struct VoiceParams {
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  /// False plays flat, at the listener.
  bool spatial = false;
  Vector3 position{0.0f};
  /// Metres per second, already scaled by the source's Doppler level.
  Vector3 velocity{0.0f};
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string name() const = 0;
  /// A new voice, 0 when none can be had.
  virtual uint32_t CreateVoice() = 0;
  virtual void DestroyVoice(uint32_t voice) = 0;
  /// Plays `clip` on `voice` from `offsetSeconds`.
  virtual void Start(uint32_t voice, const std::shared_ptr<AudioClip>& clip, float offsetSeconds) = 0;
  virtual void Stop(uint32_t voice) = 0;
  virtual void Pause(uint32_t voice, bool paused) = 0;
  virtual void Set(uint32_t voice, const VoiceParams& params) = 0;
  virtual void SetListener(const ListenerPose& ears) = 0;
};

/// Plays nothing, accepts everything.
class SilentAudioDevice : public AudioDevice {
 public:
  std::string name() const override { return "silent"; }
  uint32_t CreateVoice() override { return ++next_; }
  void DestroyVoice(uint32_t) override {}
  void Start(uint32_t, const std::shared_ptr<AudioClip>&, float) override {}
  void Stop(uint32_t) override {}
  void Pause(uint32_t, bool) override {}
  void Set(uint32_t, const VoiceParams&) override {}
  void SetListener(const ListenerPose&) override {}

 private:
  uint32_t next_ = 0;
};

/// The default OpenAL device, or null with `error` set when there is none.
std::unique_ptr<AudioDevice> OpenOpenAlDevice(std::string& error);

}  // namespace rl
