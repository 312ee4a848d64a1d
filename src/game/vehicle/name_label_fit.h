// NameLabelFit: keeps a car's name label wholly on screen while its anchor point above the car is
// on screen: a label half over the edge reads as another name ("ldcat" for "Wildcat").
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace rl::game {

class NameLabelFit : public Component {
 public:
  /// Pixels kept clear between the label and the screen's edge.
  float marginPx = 8.0f;

  void Start() override;
  /// After the camera has moved (the camera is placed before the cars, so its late work runs first).
  void LateUpdate() override;

 private:
  /// Where the label sits on its car (parent units).
  Vector3 home_{0.0f};
};

}  // namespace rl::game
