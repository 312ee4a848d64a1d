// AudioSource: plays a clip (volume, pitch, loop, 3D blend, Doppler level, distances) and any
// number of overlapping one-shots. Its state is its own: the silent device and OpenAL both follow
// it, so headless runs read what would be heard.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

#include <memory>
#include <vector>

namespace rl {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  /// 0..1.
  float volume = 1.0f;
  /// Playback rate: 2 plays an octave up in half the time.
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  /// 0 plays flat (2D), 1 fully placed in the world (3D).
  float spatialBlend = 0.0f;
  /// 0 turns the Doppler shift off, 1 is natural.
  float dopplerLevel = 1.0f;
  /// Metres within which a 3D source plays at full volume, and beyond which it fades no further.
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1.0f;
    /// Seconds of the clip played so far.
    float time = 0.0f;
    uint32_t voice = 0;  // the device's handle
  };

  /// Starts `clip` from its beginning (again, if it was playing). Play and PlayOneShot do nothing
  /// on a disabled source or an inactive object.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `clip` once over whatever plays, at volume × volumeScale; one-shots overlap and mix.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

  bool isPlaying() const { return playing_ && !paused_; }
  /// Seconds into the clip.
  float time() const { return time_; }
  const std::vector<OneShot>& oneShots() const { return oneShots_; }

  AudioSource();
  ~AudioSource() override;
  void Awake() override;
  /// A disabled source falls silent, as the common engine's does.
  void OnDisable() override;
  /// Every live source, in creation order.
  static const std::vector<AudioSource*>& all() { return Registry(); }

 private:
  friend class AudioSystem;
  static std::vector<AudioSource*>& Registry();
  /// Moves the play heads of what the device already plays on by `dt` real seconds at the current
  /// pitch: a clip without loop stops at its end, finished one-shots drop.
  void Advance(float dt);
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  /// Bumped by Play, so the device restarts the clip.
  uint64_t playSerial_ = 0;
  std::vector<OneShot> oneShots_;
  // The device's side, kept by AudioSystem.
  uint32_t voice_ = 0;
  uint64_t startedSerial_ = 0;
  Vector3 lastPosition_{0.0f};
  /// One-shot voices whose sound is over, for the device to free.
  std::vector<uint32_t> finishedVoices_;
};

/// Where the ears are: the listener on the main camera. Volume is the master volume of every sound.
class AudioListener : public Component {
 public:
  static inline float volume = 1.0f;
  /// Pauses every sound while true.
  static inline bool pause = false;

  void OnEnable() override;
  void OnDisable() override;
  ~AudioListener() override;
  /// The first enabled listener, or null.
  static AudioListener* main();

 private:
  static std::vector<AudioListener*>& Registry();
};

}  // namespace rl
