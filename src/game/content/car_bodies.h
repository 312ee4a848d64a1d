// The cars' templates: the player's cars 0..14, the opponents and the boss opponents, each a
// physical rig (body, hull, four wheels) wearing a model of its own look, with the player car's
// effects, trails, engine clip and name label.
#pragma once

#include "platform/scene/world.h"

#include <vector>

namespace rl::game {

/// The player's car `index` (0-5 ordinary cars, 6-11 boss cars, 12-14 event prizes), detached;
/// its first child is the body with the car's controller.
GameObject* BuildPlayerCar(int index);
/// The same car for the event race: its body carries the Player and a disabled PlayerEvent with
/// the same drive values.
GameObject* BuildEventPlayerCar(int index);
/// The look of player car `index` alone (no rig, no controller), under `parent`: what the shop
/// shows on its platform.
GameObject* BuildPlayerCarModel(int index, Transform* parent = nullptr);
/// The ordinary opponents, one template per look.
std::vector<Template> OpponentCarTemplates();
/// The event race's opponents, one per event track.
std::vector<Template> EventOpponentTemplates();
/// The boss opponents, one per boss car 6..11.
std::vector<Template> BossCarTemplates();

}  // namespace rl::game
