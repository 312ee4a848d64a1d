// Tween stepping: delay once, then loops of `duration` each (yoyo loops alternate direction).
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rl {

namespace {
// Float durations against summed frame times: a 1 s tween at 60 frames per second ends on the
// 60th frame, as a timed sequence's wait does.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Tween::Tween(TweenTarget target, float duration, std::function<void()> start, std::function<void(float)> apply)
    : target_(std::move(target)), duration_(std::max(0.0f, duration)), start_(std::move(start)), apply_(std::move(apply)) {}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  curve_.reset();
  return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
  ease_ = Ease::Curve;
  curve_ = std::move(curve);
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  // Zero loops count as one; a negative number repeats without end.
  loops_ = loops == 0 ? 1 : loops;
  loopType_ = type;
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  ignoreTimeScale_ = ignoreTimeScale;
  return *this;
}

float Tween::EaseValue(float t) const {
  if (ease_ == Ease::Curve && curve_) return curve_->Evaluate(t);
  return Evaluate(ease_, t);
}

// Runs once, when the delay has passed or on an earlier Complete. The flag is set first, so a
// callback that re-enters the tween does not begin it again.
void Tween::Begin() {
  started_ = true;
  if (start_) start_();
  if (onStart_) onStart_();
}

void Tween::ApplyAt(int loop, float inLoop) {
  bool backwards = loopType_ == LoopType::Yoyo && (loop % 2 == 1);
  float t = backwards ? 1.0f - inLoop : inLoop;
  if (apply_) apply_(EaseValue(t));
  if (onUpdate_) onUpdate_();
}

// Returns whether the tween still has time to play. A target that is gone ends it without calling
// any callback.
bool Tween::Advance(double dt) {
  if (finished_) return false;
  if (!target_.alive()) {
    finished_ = true;
    return false;
  }
  elapsed_ += dt;
  if (elapsed_ + kTimeTolerance < delay_) return true;
  if (!started_) Begin();
  const double played = std::max(0.0, elapsed_ - delay_);
  if (duration_ <= 0.0f) {
    Complete();
    return false;
  }
  // With a duration of 0.5 and 3 loops, 1.2 s played is loop 2 at 0.4 of its length, and 1.5 s
  // gives loop 3, which completes the tween.
  const int loop = static_cast<int>(std::floor((played + kTimeTolerance) / duration_));
  if (loops_ > 0 && loop >= loops_) {
    Complete();
    return false;
  }
  const double inLoop = (played - loop * static_cast<double>(duration_)) / duration_;
  // The tolerance can enter a loop slightly early, which makes inLoop a tiny negative number; the
  // clamp holds it at 0.
  ApplyAt(loop, static_cast<float>(std::clamp(inLoop, 0.0, 1.0)));
  // The callbacks in ApplyAt may have ended this tween.
  return !finished_;
}

void Tween::Complete() {
  if (finished_) return;
  if (!target_.alive()) {
    finished_ = true;
    return;
  }
  if (!started_) Begin();
  // Set before the last callbacks, so a Complete called from one of them returns at once.
  finished_ = true;
  if (loops_ < 0) return;  // infinite: removed where it stands
  // The end position depends on the loop type: two yoyo loops finish on loop 1, which runs
  // backwards, so the ease is evaluated at 0.
  ApplyAt(loops_ - 1, 1.0f);
  if (onComplete_) onComplete_();
}

// During a pass new tweens go to added_, which leaves the walked list unchanged; they move over in
// Settle and get their first step in a later Advance. The reference survives that move because
// only the owning pointer changes lists.
Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
  tween->id_ = nextId_++;
  Tween& ref = *tween;
  (busy_ > 0 ? added_ : tweens_).push_back(std::move(tween));
  return ref;
}

void TweenManager::Settle() {
  // Only the outermost call frees tweens: a callback may be running inside one of them.
  if (busy_ > 0) return;
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->finished_; });
  for (auto& t : added_)
    if (!t->finished_) tweens_.push_back(std::move(t));
  added_.clear();
}

void TweenManager::Advance(double scaledDt, double unscaledDt) {
  ++busy_;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = *tweens_[i];
    if (!t.finished_) t.Advance(t.ignoreTimeScale_ ? unscaledDt : scaledDt);
  }
  --busy_;
  Settle();
}

// Returns how many unfinished tweens matched. Infinite ones have no end value to jump to, so they
// are killed even when `complete` is set.
int TweenManager::Kill(const void* target, bool complete) {
  int n = 0;
  // Raised before the sizes are read, so tweens added by completion callbacks land in added_
  // beyond `waiting` and are left alone.
  ++busy_;
  // Only the tweens that exist now: a completion may start the target's next effect.
  const size_t running = tweens_.size(), waiting = added_.size();
  for (auto [list, count] : {std::pair{&tweens_, running}, std::pair{&added_, waiting}}) {
    for (size_t i = 0; i < count; ++i) {
      Tween& t = *(*list)[i];
      if (t.finished_ || t.target_.key != target) continue;
      ++n;
      if (complete && !t.isInfinite()) t.Complete();
      else t.Kill();
    }
  }
  --busy_;
  Settle();
  return n;
}

// Unlike the kill by target, this sends infinite tweens through Complete too, which begins them if
// needed and then ends them where they stand.
void TweenManager::Kill(TweenId id, bool complete) {
  ++busy_;
  for (auto* list : {&tweens_, &added_})
    for (size_t i = 0; i < list->size(); ++i) {
      Tween& t = *(*list)[i];
      if (t.id_ == id && !t.finished_) {
        if (complete) t.Complete();
        else t.Kill();
      }
    }
  --busy_;
  Settle();
}

// When called from a tween's callback, Settle does nothing here and the outermost call frees the
// tweens.
void TweenManager::KillAll() {
  for (auto& t : tweens_) t->Kill();
  for (auto& t : added_) t->Kill();
  Settle();
}

// Includes tweens still in their delay or waiting in added_; finished ones not yet freed are left
// out.
int TweenManager::Count(const void* target) const {
  int n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (!t->finished_ && (!target || t->target_.key == target)) ++n;
  return n;
}

}  // namespace rl
