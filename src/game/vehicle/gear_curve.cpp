/*
 * Holds a curve as keys sorted by time and reads eased values from it. Both filling constructors
 * sort, so Evaluate can search without checking the order.
 */
#include "game/vehicle/gear_curve.h"

#include <algorithm>

namespace rl::game {

GearCurve::GearCurve(std::initializer_list<CurveKey> keys) : keys_(keys) { Sort(); }

GearCurve::GearCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) { Sort(); }

void GearCurve::Sort() {
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float GearCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // These two returns also keep the walk below inside the list: past them, the last key's time is
  // greater than `time`.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Curves hold a handful of keys: a linear walk beats a binary search here.
  size_t hi = 1;
  while (keys_[hi].time <= time) ++hi;
  const CurveKey& a = keys_[hi - 1];
  const CurveKey& b = keys_[hi];
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  // Between keys (0, 0) and (1, 10), time 0.25 gives s = 0.25 and a result of about 1.56.
  const float s = (time - a.time) / span;
  return a.value + (b.value - a.value) * (s * s * (3.0f - 2.0f * s));
}

GearCurve GearCurve::ScaledInTime(float factor) const {
  std::vector<CurveKey> scaled = keys_;
  for (CurveKey& k : scaled) k.time *= factor;
  return GearCurve(std::move(scaled));
}

}  // namespace rl::game
