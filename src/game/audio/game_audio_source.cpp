#include "game/audio/game_audio_source.h"

#include "game/audio/audio_manager.h"
#include "platform/scene/game_object.h"

namespace rl::game {

void GameAudioSource::Awake() {
  if (instance) {
    Object::Destroy(&gameObject());
    return;
  }
  instance = this;
  Object::DontDestroyOnLoad(&gameObject());
  audioSource = gameObject().AddComponent<AudioSource>();
  AudioManager::Initialize(audioSource.get());
}

void GameAudioSource::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace rl::game
