/*
 * Sets up the run's shared effects source and gives button clicks their sound; a copy that wakes
 * later destroys its own object.
 */
#include "game/audio/game_audio_source.h"

#include "game/audio/audio_manager.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"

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
  Button::anyClick = [] { AudioManager::Play(AudioClipName::ButtonClick); };
}

void GameAudioSource::OnDestroy() {
  // A duplicate going away must not clear the survivor's instance and click hook.
  if (instance != this) return;
  instance = nullptr;
  Button::anyClick = nullptr;
}

}  // namespace rl::game
