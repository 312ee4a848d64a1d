/*
 * Places a name label anew each frame: from its rest position on the car into pixels, inside the
 * side edges, above the nearer labels it would cover, then back into the world. Instances find
 * each other through the shared list from Awake to OnDestroy and read the placement each one
 * stored in its latest LateUpdate.
 */
#include "game/vehicle/name_label_fit.h"

#include "platform/scene/camera.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace rl::game {

void NameLabelFit::Awake() {
  all_.push_back(this);
}

void NameLabelFit::OnDestroy() {
  std::erase(all_, this);
}

void NameLabelFit::Start() {
  home_ = transform().localPosition;
}

void NameLabelFit::LateUpdate() {
  Transform& label = transform();
  // Measuring starts from the rest position, or last frame's shift would add to this one's.
  label.localPosition = home_;
  onScreen_ = false;
  const Camera* camera = Camera::main();
  const RectTransform* rect = RectTransform::Of(label);
  if (!camera || !rect) return;
  const Vector3 at = label.position();
  const Vector3 screen = camera->WorldToScreenPoint(at);
  const float width = static_cast<float>(camera->pixelWidth());
  // Behind the camera or beside the screen: the car is out of view and its label with it.
  if (screen.z <= 0.0f || screen.x < 0.0f || screen.x > width) return;
  const Vector2 halfM = rect->sizeDelta * 0.5f * label.lossyScale().x;
  const Vector2 half(
      std::fabs(camera->WorldToScreenPoint(at + camera->transform().right() * halfM.x).x - screen.x) + marginPx,
      std::fabs(camera->WorldToScreenPoint(at + camera->transform().up() * halfM.y).y - screen.y));
  // A label as wide as the screen would hand std::clamp a lower bound above its upper one.
  if (2.0f * half.x >= width) return;
  Vector3 placed(std::clamp(screen.x, half.x, width - half.x), screen.y, screen.z);
  // Nearer labels from the lowest up: each one this label would cover lifts it above itself.
  std::vector<const NameLabelFit*> nearer;
  for (const NameLabelFit* other : all_)
    if (other != this && other->onScreen_ && other->screen_.z < screen.z) nearer.push_back(other);
  std::sort(nearer.begin(), nearer.end(), [](auto* a, auto* b) { return a->screen_.y < b->screen_.y; });
  // Both half widths include marginPx, so it comes off twice: halves of 58 and 48 with a margin of
  // 8 collide below 90 pixels.
  for (const NameLabelFit* other : nearer)
    if (std::fabs(other->screen_.x - placed.x) < other->halfPx_.x + half.x - 2.0f * marginPx &&
        std::fabs(other->screen_.y - placed.y) < other->halfPx_.y + half.y)
      placed.y = other->screen_.y + other->halfPx_.y + half.y;
  screen_ = placed;
  halfPx_ = half;
  onScreen_ = true;
  if (placed != screen) label.SetPosition(camera->ScreenToWorldPoint(placed));
}

}  // namespace rl::game
