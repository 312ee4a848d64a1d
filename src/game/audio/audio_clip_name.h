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
  TrafficSound = 7
};

/// The clip's resource path ("Sounds/Victory").
std::string_view AudioClipPath(AudioClipName name);

/// Every effect, in the order the table is filled.
inline constexpr std::array<AudioClipName, 8> kAudioClipLoadOrder{
    AudioClipName::Turn,         AudioClipName::Confetti, AudioClipName::Fall,    AudioClipName::ConnectedPin,
    AudioClipName::VictoryPanel, AudioClipName::Switch,   AudioClipName::Victory, AudioClipName::TrafficSound};

}  // namespace rl::game
