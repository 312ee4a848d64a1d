/*
 * Keeps a ribbon's points oldest first, dropping expired ones from the front before laying a new
 * one, and lists enabled trails in one shared registry.
 */
#include "platform/render/trail_renderer.h"

#include "platform/scene/transform.h"
#include "platform/time/time.h"

#include <algorithm>

namespace rl {

std::vector<TrailRenderer*>& TrailRenderer::Registry() {
  static std::vector<TrailRenderer*> trails;
  return trails;
}

void TrailRenderer::OnEnable() {
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void TrailRenderer::OnDisable() {
  std::erase(Registry(), this);
}

TrailRenderer::~TrailRenderer() {
  // Covers a trail destroyed while still enabled, which would leave a dangling pointer in the
  // list.
  std::erase(Registry(), this);
}

void TrailRenderer::LateUpdate() {
  const float now = Time::time;
  while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
  if (!emitting) return;
  Vector3 p = transform().position();
  if (points_.empty() || Distance(points_.back().position, p) >= minVertexDistance) {
    points_.push_back({p, now});
  }
}

}  // namespace rl
