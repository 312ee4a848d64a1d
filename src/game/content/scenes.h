// The scene build list and the builder of each scene. A later scene is one more builder here and
// one more entry in BuildList().
#pragma once

#include "platform/scene/world.h"

#include <vector>

namespace rl::game {

/// Build indices: the start scene, then the main race scene (the event scene follows it).
inline constexpr int kStartSceneIndex = 0;
inline constexpr int kMainSceneIndex = 1;

/// The scenes in build order.
std::vector<SceneDef> BuildList();

void BuildStartScene();
void BuildMainScene();

/// The profile object every scene carries; the first one made survives, later copies remove themselves.
GameObject& PlaceGameManager();
/// The scene's language files and the fonts each script is drawn with.
void PlaceLocalizationManager();

}  // namespace rl::game
