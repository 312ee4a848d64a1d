/*
 * Runs an endless yoyo scale tween on the component's own transform while it is enabled, between 1
 * and `scale`.
 */
#include "game/widgets/swell.h"

#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_tweens.h"

namespace rl::game::widgets {

void Swell::OnEnable() {
  transform().localScale = Vector3(1.0f);
  UiTweens::Scale(transform(), scale, seconds)
      .SetLoops(-1, LoopType::Yoyo)
      .SetEase(Ease::InOutSine)
      .SetUpdate(realtime);
}

void Swell::OnDisable() {
  // Stopped before the reset, or the endless tween would overwrite it.
  KillTweens(&transform());
  transform().localScale = Vector3(1.0f);
}

}  // namespace rl::game::widgets
