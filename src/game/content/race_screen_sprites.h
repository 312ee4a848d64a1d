// The race screen's pictures by name; each is a Sprite and a Texture2D in Resources.
#pragma once

namespace rl::game {

inline constexpr const char* kSpeedoDialSprite = "Sprites/SpeedoDial";
/// Points up; it turns about its pivot (0.5, 0.1), the hub of the dial.
inline constexpr const char* kSpeedoNeedleSprite = "Sprites/SpeedoNeedle";
inline constexpr const char* kSettingsIconSprite = "Sprites/SettingsIcon";
inline constexpr const char* kShopIconSprite = "Sprites/ShopIcon";
inline constexpr const char* kRetryIconSprite = "Sprites/RetryIcon";
inline constexpr const char* kOverRevFlameSprite = "Sprites/OverRevFlame";
inline constexpr const char* kFinishFlagSprite = "Sprites/FinishFlag";
// Level progress knobs, in the order of HUD::knobSprites.
inline constexpr const char* kBossNowKnobSprite = "Sprites/StructureKnobBossNow";
inline constexpr const char* kCurrentKnobSprite = "Sprites/StructureKnobCurrent";
inline constexpr const char* kPlayedKnobSprite = "Sprites/StructureKnobPlayed";
inline constexpr const char* kBossToComeKnobSprite = "Sprites/StructureKnobBossToCome";
inline constexpr const char* kToComeKnobSprite = "Sprites/StructureKnobToCome";

// The race view's pictures.
/// A streak, bright along its middle and fading to both ends; runs up the picture.
inline constexpr const char* kSpeedLineSprite = "Sprites/SpeedLine";
/// A chevron pointing left.
inline constexpr const char* kRivalArrowSprite = "Sprites/RivalArrow";

/// Registers the pictures above (once; their pixels are drawn on first load).
void RegisterRaceScreenSprites();

}  // namespace rl::game
