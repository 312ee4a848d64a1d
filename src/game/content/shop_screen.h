// The car shop: a portrait canvas (coins, close, the three category tabs and pages of car tiles,
// the random unlock and advertisement buttons) over a showroom where the chosen car turns on a
// lit platform, seen by the shop's own camera. Widgets carry the names of the fields that hold
// them; tiles are "ShopItem<car>".
#pragma once

namespace rl {
class GameObject;
}

namespace rl::game {

class HUD;

/// Builds the shop, hidden, as `hud`'s shop object.
GameObject* PlaceShop(HUD& hud);

}  // namespace rl::game
