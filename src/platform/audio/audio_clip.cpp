/*
 * Fetches a clip by its path through the shared resource lookup.
 */
#include "platform/audio/audio_clip.h"

#include "platform/scene/resources.h"

namespace rl {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  return Resources::Load<AudioClip>(path);
}

}  // namespace rl
