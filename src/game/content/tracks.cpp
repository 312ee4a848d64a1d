#include "game/content/tracks.h"

#include "game/race/level_holder.h"
#include "platform/scene/game_object.h"

#include <string>

namespace rl::game {

std::vector<Template> TrackTemplates() {
  std::vector<Template> tracks;
  for (size_t i = 0; i < kTrackLengthsM.size(); ++i) {
    const int map = static_cast<int>(i) + 1;
    const float length = kTrackLengthsM[i];
    tracks.push_back([map, length] {
      GameObject* track = GameObject::Create("Level" + std::to_string(map));
      auto* holder = track->AddComponent<LevelHolder>();
      GameObject* finish = GameObject::Create("FinishPos", &track->transform());
      finish->transform().localPosition = Vector3(0.0f, 0.0f, length);
      holder->finishPos = &finish->transform();
      return track;
    });
  }
  return tracks;
}

}  // namespace rl::game
