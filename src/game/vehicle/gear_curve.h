// GearCurve: keys of (time, value) with flat tangents, eased between keys, held outside them.
#pragma once

#include <initializer_list>
#include <vector>

namespace rl::game {

/// One key of a gear curve; its in- and out-tangents are always 0.
struct CurveKey {
  float time = 0.0f;   // speed in curve units (km/h ÷ speedOfGear)
  float value = 0.0f;  // torque factor
};

/// The keyframed curve the car records carry. Between two keys A and B the value is
/// A + (B − A) × (3s² − 2s³), s running 0..1 between their times; before the first key the first
/// value holds, after the last key the last value.
class GearCurve {
 public:
  GearCurve() = default;
  /// Keys are sorted by time (stable, so equal times keep their order).
  GearCurve(std::initializer_list<CurveKey> keys);
  explicit GearCurve(std::vector<CurveKey> keys);

  /// 0 for a curve without keys.
  float Evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

  /// The same curve with every key time multiplied by `factor` (values unchanged).
  GearCurve ScaledInTime(float factor) const;

 private:
  void Sort();
  std::vector<CurveKey> keys_;
};

}  // namespace rl::game
