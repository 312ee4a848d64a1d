// GameAudioSource: owns the sound-effect source for the whole run; the first copy survives scene
// loads and a later copy removes itself.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace rl::game {

class GameAudioSource : public Component {
 public:
  static inline GameAudioSource* instance = nullptr;
  Ref<AudioSource> audioSource;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace rl::game
