// The nitro pictures by name; each is a Sprite and a Texture2D in Resources.
#pragma once

namespace rl::game {

/// The tap meter: a half dial, cool on the left, white-hot towards the needle's top at the right.
inline constexpr const char* kNitroGaugeSprite = "Sprites/NitroGauge";
/// Points up; it turns about its pivot (0.5, 0.1), the dial's hub.
inline constexpr const char* kNitroNeedleSprite = "Sprites/NitroNeedle";
/// A nitro bottle with a flame out of its nozzle, for the offer buttons.
inline constexpr const char* kNitroBottleSprite = "Sprites/NitroBottle";

/// Registers the pictures above (once; their pixels are drawn on first load).
void RegisterNitroSprites();

}  // namespace rl::game
