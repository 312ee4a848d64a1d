// LevelHolderEvent: the track builder of the event tracks. When the placed track starts it lays
// the player's and the single opponent's road strips, places the event finish line, registers it
// with the event race controller and sets the track's own sky, fog and road surface. The
// opponent's engine values are read by the controller, which spawns it.
#pragma once

#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

#include <memory>

namespace rl::game {

class LevelHolderEvent : public Component {
 public:
  // Editor data: the opponent's engine, before the strength factor.
  float engineTorque = 3.0f;
  int numberOfGear = 6;
  float speedOfGear = 1.5f;
  /// s of extra wait before automatic shifts from gear 3 up.
  float delayTime = 0.0f;
  // Editor data: the look.
  std::shared_ptr<Material> skyBoxMat;
  Color fogColor = Color::White();
  /// The road strips' shared material; its main texture becomes roadText.
  std::shared_ptr<Material> roadMat;
  std::shared_ptr<Texture2D> roadText;
  /// One road strip.
  Template roadPrefab;
  /// Gives the y and z of the finish line, in metres along the track.
  Ref<Transform> finishPos;

  static constexpr const char* kFinishLinePath = "FinishPrefabs/FinishLine4";
  /// m, x of the event finish line (two lanes, the player's and lane 0).
  static constexpr float kFinishLineX = 6.8354f;

  void Start() override;
};

}  // namespace rl::game
