#include "game/content/scenes.h"

#include "game/core/game_manager.h"
#include "platform/scene/game_object.h"

namespace rl::game {

namespace {

/// Moves straight on to the race until the start scene pays offline earnings.
class ToMainScene : public Component {
 public:
  void Start() override { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1); }
};

}  // namespace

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
  PlaceGameManager();
  GameObject::Create("SceneLoader")->AddComponent<ToMainScene>();
}

}  // namespace rl::game
