// MainArea: the holder of a gear area, pointing at its knob.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace rl::game {

class MainArea : public Component {
 public:
  /// The holder of the active gear area.
  static inline MainArea* instance = nullptr;
  /// The knob object.
  Ref<GameObject> topuz;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace rl::game
