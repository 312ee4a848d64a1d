/*
 * Serves twenty built-in names as one newline-separated text asset, created on the first call and
 * shared by later callers.
 */
#include "game/content/opponent_names.h"

namespace rl::game {

std::shared_ptr<TextAsset> OpponentNames() {
  static const auto names = std::make_shared<TextAsset>(
      TextAsset{"Blaze\nNitroKid\nRedFox\nTurboTom\nAsphalt\nVortex\nQuickSilver\nNightOwl\nPiston\nDrifter\n"
                "Comet\nRazor\nThunder\nViper\nMaverick\nRocket\nShadow\nGearHead\nFlash\nOutlaw"});
  return names;
}

}  // namespace rl::game
