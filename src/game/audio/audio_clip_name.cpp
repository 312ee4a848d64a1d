#include "game/audio/audio_clip_name.h"

namespace rl::game {

std::string_view AudioClipPath(AudioClipName name) {
  switch (name) {
    case AudioClipName::Turn:
      return "Sounds/confettiOLDD";
    case AudioClipName::Confetti:
      return "Sounds/confetti";
    case AudioClipName::Fall:
      return "Sounds/falling";
    case AudioClipName::ConnectedPin:
      return "Sounds/tick";
    case AudioClipName::Victory:
      return "Sounds/Victory";
    case AudioClipName::Switch:
      return "Sounds/switch";
    case AudioClipName::VictoryPanel:
      return "Sounds/victoryPanel";
    case AudioClipName::TrafficSound:
      return "Sounds/Race Countdown";
  }
  return {};
}

}  // namespace rl::game
