#include "game/track/t_light.h"

#include "game/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/hud/hud.h"
#include "game/race/level_manager.h"
#include "game/vehicle/player.h"
#include "platform/scene/game_object.h"

namespace rl::game {

void TLight::TrafficSoundPlay() {
  AudioManager::Play(AudioClipName::TrafficSound);
}

void TLight::CallHUD() {
  LevelManager::gameState = GameState::Normal;
  if (Player* player = Player::instance; player && player->nameCanvas) player->nameCanvas->SetActive(true);
  if (GameManager::Level > 1) {
    if (HUD* hud = HUD::instance; hud && hud->retryButton) hud->retryButton->gameObject().SetActive(true);
    // From level 5 the drag and easy tap drives get the hint finger on first gear if no gear goes in.
    if (GameManager::Level > 4 && GameManager::DriveMode <= 1)
      if (Player* player = Player::instance) player->PlayerStartCheck();
  }
  gameObject().SetActive(false);
}

void TLight::CallHUDevent() {
  if (CarRace* race = CarRace::event) {
    race->SetGameState(GameState::Normal);
    if (GameObject* label = race->playerNameLabel()) label->SetActive(true);
  }
  gameObject().SetActive(false);
}

}  // namespace rl::game
