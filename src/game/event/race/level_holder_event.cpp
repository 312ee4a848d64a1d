/*
 * Does all its work once, in Start, writing to the track, the race controller, a shared material
 * and the global render settings.
 */
#include "game/event/race/level_holder_event.h"

#include "game/event/race/level_manager_event.h"
#include "game/race/level_holder.h"
#include "platform/render/light.h"
#include "platform/scene/game_object.h"

namespace rl::game {

void LevelHolderEvent::Start() {
  LevelManagerEvent* manager = LevelManagerEvent::instance;
  if (roadPrefab) {
    Instantiate(roadPrefab, LevelHolder::kPlayerRoadPos, kIdentity, &transform());
    // The opponent's strip is placed from lane 0's start point; without it only the player's strip
    // is laid.
    if (manager && !manager->enemiesPos.empty() && manager->enemiesPos[0])
      Instantiate(roadPrefab, manager->enemiesPos[0]->position() + LevelHolder::kOpponentRoadOffset, kIdentity,
                  &transform());
  }
  if (finishPos)
    LevelHolder::PlaceFinishLine(transform(), {.path = kFinishLinePath, .x = kFinishLineX}, *finishPos);
  // The line is found by tag, so this has to follow PlaceFinishLine.
  if (manager) manager->finishLine = GameObject::FindWithTag("Finish");
  if (roadMat && roadText) roadMat->SetTexture("_MainTex", roadText);
  if (skyBoxMat) RenderSettings::skybox = skyBoxMat;
  RenderSettings::fogColor = fogColor;
}

}  // namespace rl::game
