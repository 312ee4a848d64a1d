// AudioClipName: the one-shot sound effects and the resource each is loaded from.
#pragma once

#include <array>
#include <string_view>

namespace rl::game {

enum class AudioClipName {
  Turn = 0,
  Confetti = 1,
  Fall = 2,
  ConnectedPin = 3,
  Victory = 4,
  Switch = 5,
  VictoryPanel = 6,
  TrafficSound = 7,
  // The race's own effects, beside the ones above.
  ShiftClunk = 8,
  OverRevWarning = 9,
  EngineBlown = 10,
  Stall = 11,
  Nitro = 12,
  TyreSqueal = 13,
  CoinTick = 14,
  ButtonClick = 15,
  Heartbeat = 16
};

/// The clip's resource path ("Sounds/Victory").
std::string_view AudioClipPath(AudioClipName name);

/// Every effect, in the order the table is filled.
inline constexpr std::array<AudioClipName, 17> kAudioClipLoadOrder{
    AudioClipName::Turn,         AudioClipName::Confetti,       AudioClipName::Fall,        AudioClipName::ConnectedPin,
    AudioClipName::VictoryPanel, AudioClipName::Switch,         AudioClipName::Victory,     AudioClipName::TrafficSound,
    AudioClipName::ShiftClunk,   AudioClipName::OverRevWarning, AudioClipName::EngineBlown, AudioClipName::Stall,
    AudioClipName::Nitro,        AudioClipName::TyreSqueal,     AudioClipName::CoinTick,    AudioClipName::ButtonClick,
    AudioClipName::Heartbeat};

}  // namespace rl::game
