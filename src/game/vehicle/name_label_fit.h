// NameLabelFit: keeps a car's name label wholly on screen while its anchor point above the car is
// on screen: a label half over the edge reads as another name ("ldcat" for "Wildcat"). A label that
// would cover the label of a car nearer the camera rises above it: side by side on the line, the
// lanes' labels meet on the screen.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

#include <vector>

namespace rl::game {

class NameLabelFit : public Component {
 public:
  /// Pixels kept clear between the label and the screen's edge.
  float marginPx = 8.0f;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  /// After the camera has moved (the camera is placed before the cars, so its late work runs first).
  void LateUpdate() override;

 private:
  /// Where the label sits on its car (parent units).
  Vector3 home_{0.0f};
  /// Where it was drawn last, in screen pixels (z: metres from the camera), and its half size.
  Vector3 screen_{0.0f};
  Vector2 halfPx_{0.0f};
  bool onScreen_ = false;

  static inline std::vector<NameLabelFit*> all_;
};

}  // namespace rl::game
