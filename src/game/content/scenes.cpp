#include "game/content/scenes.h"

#include "game/core/game_manager.h"
#include "platform/scene/game_object.h"

namespace rl::game {

std::vector<SceneDef> BuildList() {
  return {
      SceneDef{"StartScene", &BuildStartScene},
      SceneDef{"MainScene", &BuildMainScene},
  };
}

void PlaceGameManager() {
  GameObject::Create("GameManager")->AddComponent<GameManager>();
}

void BuildStartScene() {
  // Offline earnings and the move on to the race arrive with their own work.
  PlaceGameManager();
}

}  // namespace rl::game
