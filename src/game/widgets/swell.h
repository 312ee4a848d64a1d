// An endless swell that draws the eye to a caption, a button or a prize for as long as it shows.
#pragma once

#include "platform/scene/component.h"

namespace rl::game::widgets {

class Swell : public Component {
 public:
  float scale = 1.08f;    // at the top of each swell
  float seconds = 0.6f;   // each way
  bool realtime = false;  // keeps its beat while a slow motion holds the world

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rl::game::widgets
