// AudioManager: the one-shot sound effects, played on the run's single shared source at the
// profile's sound switch.
#pragma once

#include "game/audio/audio_clip_name.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/ref.h"

#include <map>
#include <memory>

namespace rl::game {

class AudioManager {
 public:
  /// The shared source; null until initialised (or once its object is gone).
  static inline Ref<AudioSource> audioSource;
  /// Clip of each effect; empty until initialised.
  static inline std::map<AudioClipName, std::shared_ptr<AudioClip>> audioClips;

  /// Remembers `source` and loads every clip of the table.
  static void Initialize(AudioSource* source);
  /// Plays the effect once, at volume scale GameManager::SoundLevel (0 silent, 1 full); overlapping
  /// plays mix. Without a source or a clip nothing plays.
  static void Play(AudioClipName name);
  /// Empties the table and fills it again for the remembered source.
  static void ClearSound();
};

}  // namespace rl::game
