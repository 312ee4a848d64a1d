// The scene build list and the builder of each scene.
#pragma once

#include "platform/scene/world.h"

#include <vector>

namespace rl::game {

/// Build indices: the start scene, the main race scene, the event race scene.
inline constexpr int kStartSceneIndex = 0;
inline constexpr int kMainSceneIndex = 1;
inline constexpr int kEventSceneIndex = 2;

/// The scenes in build order.
std::vector<SceneDef> BuildList();

void BuildStartScene();
void BuildMainScene();
void BuildEventScene();

/// The profile object every scene carries; the first one made survives, later copies remove themselves.
GameObject& PlaceGameManager();
/// The scene's language files and the fonts each script is drawn with.
void PlaceLocalizationManager();

}  // namespace rl::game
