// An audio device that keeps what it was told, so tests can see what would be heard.
#pragma once

#include "platform/audio/audio_device.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace rl::testing {

// Stores the calls it receives in public containers and plays nothing, so a test can read back
// what the audio system asked for. Starts, stops and destroyed voices are kept as histories in
// call order, while pause flags, voice settings and the listener hold just the latest value.
class RecordingAudioDevice : public AudioDevice {
 public:
  struct Started {
    uint32_t voice;
    std::string clip;
    float offset;
  };

  std::string name() const override { return "recording"; }
  uint32_t CreateVoice() override {
    // Ids start at 1 and are not reused, so a voice id in the histories stays unambiguous.
    alive.insert(++next_);
    return next_;
  }
  void DestroyVoice(uint32_t voice) override {
    alive.erase(voice);
    destroyed.push_back(voice);
  }
  void Start(uint32_t voice, const std::shared_ptr<AudioClip>& clip, float offset) override {
    starts.push_back({voice, clip ? clip->name : "", offset});
  }
  void Stop(uint32_t voice) override { stops.push_back(voice); }
  void Pause(uint32_t voice, bool paused) override { this->paused[voice] = paused; }
  void Set(uint32_t voice, const VoiceParams& p) override { params[voice] = p; }
  void SetListener(const ListenerPose& ears) override { listener = ears; }

  std::set<uint32_t> alive;
  std::vector<uint32_t> destroyed;
  std::vector<Started> starts;
  std::vector<uint32_t> stops;
  std::map<uint32_t, bool> paused;
  std::map<uint32_t, VoiceParams> params;
  ListenerPose listener;

 private:
  uint32_t next_ = 0;
};

}  // namespace rl::testing
