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

GameObject& PlaceGameManager() {
  GameObject* profile = GameObject::Create("GameManager");
  profile->AddComponent<GameManager>();
  return *profile;
}

}  // namespace rl::game
