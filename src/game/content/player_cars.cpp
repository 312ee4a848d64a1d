#include "game/content/player_cars.h"

#include "game/core/game_manager.h"
#include "platform/scene/game_object.h"

#include <string>

namespace rl::game {

std::vector<Template> PlayerCarTemplates() {
  std::vector<Template> cars;
  for (int n = 0; n < kCarCount; ++n) {
    cars.push_back([n] {
      GameObject* car = GameObject::Create("PlayerCar" + std::to_string(n));
      car->tag = "Player";
      GameObject::Create("Body", &car->transform());
      return car;
    });
  }
  return cars;
}

}  // namespace rl::game
