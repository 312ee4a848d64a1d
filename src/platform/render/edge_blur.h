// EdgeBlur: smears the camera's picture outwards from the centre towards the screen's edges, as a
// fast run blurs the world streaming past; the middle stays sharp. Drawn before the UI.
#pragma once

#include "platform/scene/component.h"

namespace rl {

class EdgeBlur : public Component {
 public:
  /// 0 leaves the picture untouched (no pass is drawn); 1 smears the corners by `reach`.
  float strength = 0.0f;
  /// Share of the way from the centre to a corner that stays sharp, 0..1.
  float clearShare = 0.45f;
  /// Length of the smear at a corner at full strength, as a share of the distance to the centre.
  float reach = 0.12f;
};

}  // namespace rl
