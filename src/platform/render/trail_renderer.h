// TrailRenderer: a fading ribbon left behind a moving object (tyre marks). Lies flat on the ground
// (its width across the direction of travel, facing up); points older than `time` seconds drop.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

#include <deque>
#include <vector>

namespace rl {

class TrailRenderer : public Component {
 public:
  struct Point {
    Vector3 position{0.0f};
    float born = 0.0f;  // scaled game time
  };

  /// Seconds a point of the ribbon lasts.
  float time = 2.0f;
  /// Metres across at the newest and the oldest point.
  float startWidth = 0.25f;
  float endWidth = 0.25f;
  Color startColor{0.08f, 0.08f, 0.08f, 0.8f};
  Color endColor{0.08f, 0.08f, 0.08f, 0.0f};
  /// Metres the object moves before a new point is laid.
  float minVertexDistance = 0.2f;
  /// False stops laying points; the ribbon already laid fades as usual.
  bool emitting = true;

  void Clear() { points_.clear(); }
  const std::deque<Point>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }

  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  ~TrailRenderer() override;
  static const std::vector<TrailRenderer*>& all() { return Registry(); }

 private:
  static std::vector<TrailRenderer*>& Registry();
  std::deque<Point> points_;
};

}  // namespace rl
