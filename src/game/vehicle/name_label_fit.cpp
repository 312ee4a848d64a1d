#include "game/vehicle/name_label_fit.h"

#include "platform/scene/camera.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace rl::game {

void NameLabelFit::Start() {
  home_ = transform().localPosition;
}

void NameLabelFit::LateUpdate() {
  Transform& label = transform();
  label.localPosition = home_;
  const Camera* camera = Camera::main();
  const RectTransform* rect = RectTransform::Of(label);
  if (!camera || !rect) return;
  const Vector3 at = label.position();
  const Vector3 screen = camera->WorldToScreenPoint(at);
  const float width = static_cast<float>(camera->pixelWidth());
  // Behind the camera or beside the screen: the car is out of view and its label with it.
  if (screen.z <= 0.0f || screen.x < 0.0f || screen.x > width) return;
  const float halfM = rect->sizeDelta.x * 0.5f * label.lossyScale().x;
  const float halfPx =
      std::fabs(camera->WorldToScreenPoint(at + camera->transform().right() * halfM).x - screen.x) + marginPx;
  if (2.0f * halfPx >= width) return;
  const float x = std::clamp(screen.x, halfPx, width - halfPx);
  if (x != screen.x) label.SetPosition(camera->ScreenToWorldPoint(Vector3(x, screen.y, screen.z)));
}

}  // namespace rl::game
