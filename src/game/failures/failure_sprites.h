// The failure panels' pictures by name; each is a Sprite and a Texture2D in Resources.
#pragma once

namespace rl::game {

/// A thick ring 256 px across; as a radial fill it is the countdown.
inline constexpr const char* kCountdownRingSprite = "Sprites/CountdownRing";
/// A blown engine block with a burst behind it.
inline constexpr const char* kEngineBlastSprite = "Sprites/EngineBlast";
/// A fuel can with an empty gauge mark.
inline constexpr const char* kFuelCanSprite = "Sprites/FuelCan";
/// A play triangle in a rounded frame: the mark of a button that plays a video.
inline constexpr const char* kVideoBadgeSprite = "Sprites/VideoBadge";

/// Registers the pictures above (once; their pixels are drawn on first load).
void RegisterFailureSprites();

}  // namespace rl::game
