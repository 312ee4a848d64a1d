// The settings panel's and the event logo's pictures by name; each is a Sprite and a Texture2D in Resources.
#pragma once

namespace rl::game {

inline constexpr const char* kSoundIconSprite = "Sprites/SoundIcon";
inline constexpr const char* kVibrationIconSprite = "Sprites/VibrationIcon";
inline constexpr const char* kDriveModeIconSprite = "Sprites/DriveModeIcon";
inline constexpr const char* kRaceChartIconSprite = "Sprites/RaceChartIcon";
inline constexpr const char* kNameIconSprite = "Sprites/NameIcon";
inline constexpr const char* kCloseIconSprite = "Sprites/CloseIcon";
inline constexpr const char* kEventIconSprite = "Sprites/EventIcon";

/// Registers the pictures above (once; their pixels are drawn on first load).
void RegisterSettingsSprites();

}  // namespace rl::game
