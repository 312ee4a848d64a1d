// Tweens: a value animated from its current value to an end value over a duration.
//
//   Tweens::To<float>(this, [&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 0.3f)
//       .SetEase(Ease::InQuad).SetDelay(0.1f).OnComplete([&] { ... });
//
// Advanced once per frame after Update, before the timed sequences, in scaled time (or
// unscaled with SetUpdate(true)). The start value is read when the tween starts (after its delay).
#pragma once

#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rl {

enum class LoopType { Restart, Yoyo };

/// What a tween animates: an identity for KillTweens, and, for engine objects, a liveness
/// handle so a tween of a destroyed object ends silently.
struct TweenTarget {
  const void* key = nullptr;
  std::shared_ptr<ObjectHandle> life;

  TweenTarget() = default;
  TweenTarget(const Object* object) : key(object), life(object ? object->handle() : nullptr) {}
  static TweenTarget Key(const void* k) {
    TweenTarget t;
    t.key = k;
    return t;
  }
  bool alive() const { return !life || life->object != nullptr; }
};

using TweenId = uint64_t;

class Tween {
 public:
  /// `start` runs once when the delay is over; `apply` receives eased progress (0 at the start
  /// value, 1 at the end value; overshoots for back and elastic eases).
  Tween(TweenTarget target, float duration, std::function<void()> start, std::function<void(float)> apply);

  Tween& SetEase(Ease ease);
  Tween& SetEase(AnimationCurve curve);
  Tween& SetDelay(float seconds);
  /// loops: 0 or 1 play once, -1 forever; with Yoyo each loop runs one way.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnStart(std::function<void()> fn);
  /// true: advance in unscaled time, unaffected by the time scale.
  Tween& SetUpdate(bool ignoreTimeScale);

  TweenId id() const { return id_; }
  const TweenTarget& target() const { return target_; }
  bool isInfinite() const { return loops_ < 0; }
  bool finished() const { return finished_; }
  float duration() const { return duration_; }
  float elapsed() const { return static_cast<float>(elapsed_); }

  /// Advances by dt seconds; returns false once the tween has completed or its target died.
  bool Advance(double dt);
  /// Jumps to the final state (all loops done) and completes.
  void Complete();
  /// Marks the tween for removal without completing.
  void Kill() { finished_ = true; }

 private:
  friend class TweenManager;
  void Begin();
  void ApplyAt(int loop, float inLoop);
  float EaseValue(float t) const;

  TweenId id_ = 0;
  TweenTarget target_;
  float duration_;
  float delay_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  std::optional<AnimationCurve> curve_;
  bool ignoreTimeScale_ = false;
  double elapsed_ = 0.0;  // including the delay; summed in double so long runs keep frame accuracy
  bool started_ = false;
  bool finished_ = false;
  std::function<void()> start_, onStart_, onUpdate_, onComplete_;
  std::function<void(float)> apply_;
};

class TweenManager {
 public:
  Tween& Add(std::unique_ptr<Tween> tween);
  /// Advances every tween; tweens added during the pass start in the next one.
  void Advance(double scaledDt, double unscaledDt);
  /// Finite tweens of `target` jump to their end and complete (when `complete`); infinite
  /// ones are removed where they stand. Returns how many were stopped. Tweens that their
  /// completion callbacks start are not stopped.
  int Kill(const void* target, bool complete = true);
  void KillAll();
  void Kill(TweenId id, bool complete = false);
  int Count(const void* target = nullptr) const;
  bool IsTweening(const void* target) const { return Count(target) > 0; }

 private:
  void Settle();
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::vector<std::unique_ptr<Tween>> added_;  // created while a pass or a kill runs
  int busy_ = 0;
  TweenId nextId_ = 1;
};

// --- Interpolation per value type ---
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline double TweenLerp(double a, double b, float t) { return a + (b - a) * t; }
inline int TweenLerp(int a, int b, float t) { return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(t))); }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Vector4 TweenLerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Quaternion TweenLerp(Quaternion a, Quaternion b, float t) { return glm::slerp(a, b, t); }

TweenManager& CurrentTweens();

namespace Tweens {
/// The general form: animates through a getter/setter pair.
template <class T>
Tween& To(TweenTarget target, std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
  auto from = std::make_shared<T>();
  auto start = [getter, from] { *from = getter(); };
  auto apply = [setter, from, endValue](float e) { setter(TweenLerp(*from, endValue, e)); };
  return CurrentTweens().Add(std::make_unique<Tween>(std::move(target), duration, start, apply));
}
/// From a fixed start value instead of the current one.
template <class T>
Tween& FromTo(TweenTarget target, std::function<void(T)> setter, T startValue, T endValue, float duration) {
  auto apply = [setter, startValue, endValue](float e) { setter(TweenLerp(startValue, endValue, e)); };
  return CurrentTweens().Add(std::make_unique<Tween>(std::move(target), duration, nullptr, apply));
}
/// Progress-only tween for custom effects: `apply` gets eased progress.
inline Tween& Custom(TweenTarget target, float duration, std::function<void()> start, std::function<void(float)> apply) {
  return CurrentTweens().Add(std::make_unique<Tween>(std::move(target), duration, std::move(start), std::move(apply)));
}
/// A pure delay with an on-complete (a "delayed call").
inline Tween& DelayedCall(TweenTarget target, float seconds, std::function<void()> fn) {
  return Custom(std::move(target), seconds, nullptr, [](float) {}).SetEase(Ease::Linear).OnComplete(std::move(fn));
}
}  // namespace Tweens

/// Stops the tweens of `target`, completing the finite ones (the game's "stop the tweens").
inline int KillTweens(const void* target, bool complete = true) { return CurrentTweens().Kill(target, complete); }

}  // namespace rl
