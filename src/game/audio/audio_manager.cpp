#include "game/audio/audio_manager.h"

#include "game/core/game_manager.h"

#include <string>

namespace rl::game {

void AudioManager::Initialize(AudioSource* source) {
  audioSource = source;
  // Filling by key keeps a second initialisation (a new engine in the same process) harmless.
  for (AudioClipName name : kAudioClipLoadOrder) audioClips[name] = AudioClip::Load(std::string(AudioClipPath(name)));
}

void AudioManager::Play(AudioClipName name) {
  AudioSource* source = audioSource.get();
  if (!source) return;
  auto it = audioClips.find(name);
  if (it == audioClips.end() || !it->second) return;
  source->PlayOneShot(it->second, static_cast<float>(GameManager::SoundLevel));
}

void AudioManager::ClearSound() {
  audioClips.clear();
  Initialize(audioSource.get());
}

}  // namespace rl::game
