// AnimationCurve: keyframes of (time, value) with tangents, cubic Hermite between keys,
// held at the end values outside them. Drives curve eases and any keyed value.
#pragma once

#include <vector>

namespace rl {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at this key (value per unit time)
  float outTangent = 0.0f;  // slope leaving this key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys are sorted by time on construction.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  /// A straight line from (t0, v0) to (t1, v1) with matching tangents.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace rl
