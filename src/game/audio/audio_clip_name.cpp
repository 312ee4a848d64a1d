/*
 * Maps each sound effect to its resource path with one switch, which AudioManager::Initialize goes
 * through to load the clips. The returned views point at string literals, so they stay valid for
 * the whole run.
 */
#include "game/audio/audio_clip_name.h"

namespace rl::game {

std::string_view AudioClipPath(AudioClipName name) {
  // There is no default, so a compiler can warn when a new enumerator lacks a case.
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
    case AudioClipName::ShiftClunk:
      return "Sounds/shiftClunk";
    case AudioClipName::OverRevWarning:
      return "Sounds/overRev";
    case AudioClipName::EngineBlown:
      return "Sounds/engineBlown";
    case AudioClipName::Stall:
      return "Sounds/stall";
    case AudioClipName::Nitro:
      return "Sounds/nitro";
    case AudioClipName::TyreSqueal:
      return "Sounds/tyreSqueal";
    case AudioClipName::CoinTick:
      return "Sounds/coinTick";
    case AudioClipName::ButtonClick:
      return "Sounds/click";
    case AudioClipName::Heartbeat:
      return "Sounds/heartbeat";
  }
  // Reached only by a value outside the enumerators, such as a cast 17.
  return {};
}

}  // namespace rl::game
