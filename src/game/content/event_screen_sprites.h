// The event screen's own pictures, drawn on first use: the start button's three badges, the stage
// items' flag and tick, and the snowflake of the lobby's backdrop.
#pragma once

namespace rl::game {

/// The start button's badges, in the order of the screen's startButtonSprites: play or free
/// entry, coin entry, entry by video.
inline constexpr const char* kStartPlaySprite = "EventSprites/StartPlay";
inline constexpr const char* kStartCoinsSprite = "EventSprites/StartCoins";
inline constexpr const char* kStartVideoSprite = "EventSprites/StartVideo";
inline constexpr const char* kStageFlagSprite = "EventSprites/StageFlag";
inline constexpr const char* kStageDoneSprite = "EventSprites/StageDone";
inline constexpr const char* kSnowflakeSprite = "EventSprites/Snowflake";

void RegisterEventScreenSprites();

}  // namespace rl::game
