/*
 * Wraps the car builders as templates whose list index is the car number, so no car is built here.
 */
#include "game/content/player_cars.h"

#include "game/content/car_bodies.h"
#include "game/core/game_manager.h"

namespace rl::game {

std::vector<Template> PlayerCarTemplates() {
  std::vector<Template> cars;
  for (int n = 0; n < kCarCount; ++n) {
    // Captured by value, since the template can run after the loop has ended.
    cars.push_back([n] {
      return BuildPlayerCar(n);
    });
  }
  return cars;
}

std::vector<Template> EventPlayerCarTemplates() {
  std::vector<Template> cars;
  for (int n = 0; n < kCarCount; ++n) cars.push_back([n] { return BuildEventPlayerCar(n); });
  return cars;
}

}  // namespace rl::game
