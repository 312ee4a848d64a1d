// LocalizedText: fills the label on its object with one line of the language file when it starts.
#pragma once

#include "platform/scene/component.h"

namespace rl::game {

class LocalizedText : public Component {
 public:
  /// The label's line in the language files, counting from 0. Editor data.
  int textInteger = 0;

  void Start() override;
};

}  // namespace rl::game
