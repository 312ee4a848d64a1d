/*
 * Keeps each source's play state without touching the device. Play, Stop, Pause and PlayOneShot
 * only change fields; the audio system's frame step calls Advance and then brings the device's
 * voices in line with them. Sources and listeners enter themselves in static registries, which the
 * system walks.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

namespace rl {

std::vector<AudioSource*>& AudioSource::Registry() {
  // Never destroyed: the installed audio system walks it while the process ends.
  static auto* sources = new std::vector<AudioSource*>();
  return *sources;
}

AudioSource::AudioSource() {
  Registry().push_back(this);
}

AudioSource::~AudioSource() {
  // Hands the voices back while the fields that hold them still exist.
  if (AudioSystem* system = AudioSystem::current()) system->Release(*this);
  std::erase(Registry(), this);
}

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  // The source can't free voices itself, so it queues them for the system's next Sync.
  for (const OneShot& s : oneShots_)
    if (s.voice) finishedVoices_.push_back(s.voice);
  oneShots_.clear();
}

void AudioSource::Play() {
  // As in the common engine, a source whose object is inactive cannot play.
  if (!isActiveAndEnabled()) return;
  playing_ = clip != nullptr;
  paused_ = false;
  time_ = 0.0f;
  // Differs from startedSerial_ until the device has started the clip, so playing again restarts
  // it even mid-clip.
  ++playSerial_;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || oneShot->samplesCount() == 0 || !isActiveAndEnabled()) return;
  oneShots_.push_back({std::move(oneShot), volumeScale, 0.0f, 0});
}

void AudioSource::Advance(float dt) {
  const float rate = std::max(0.0f, pitch) * dt;
  // A clip started this frame is heard from the next one on.
  if (isPlaying() && startedSerial_ == playSerial_) {
    const float len = clip ? clip->length() : 0.0f;
    time_ += rate;
    if (len <= 0.0f) {
      Stop();
    } else if (time_ >= len) {
      if (loop) {
        // Keeps the overshoot: a 1 s clip at 1.25 s goes on from 0.25 s, and a long frame may span
        // several loops.
        time_ = std::fmod(time_, len);
      } else {
        Stop();
      }
    }
  }
  // A one-shot without a voice has not started yet, so its time stays put.
  for (OneShot& s : oneShots_)
    if (s.voice) s.time += rate;
  std::erase_if(oneShots_, [this](const OneShot& s) {
    if (s.time < s.clip->length()) return false;
    if (s.voice) finishedVoices_.push_back(s.voice);
    return true;
  });
}

std::vector<AudioListener*>& AudioListener::Registry() {
  static std::vector<AudioListener*> listeners;
  return listeners;
}

void AudioListener::OnEnable() {
  // The search keeps a repeated enable from listing the same listener twice.
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void AudioListener::OnDisable() {
  std::erase(Registry(), this);
}

AudioListener::~AudioListener() {
  std::erase(Registry(), this);
}

AudioListener* AudioListener::main() {
  for (AudioListener* l : Registry())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

}  // namespace rl
