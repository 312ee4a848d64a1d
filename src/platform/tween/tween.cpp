// Tween stepping: delay once, then loops of `duration` each (yoyo loops alternate direction).
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace rl {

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

bool Tween::Advance(float dt) {
  if (finished_) return false;
  if (!target_.alive()) {
    finished_ = true;
    return false;
  }
  elapsed_ += dt;
  if (elapsed_ < delay_) return true;
  if (!started_) Begin();
  float played = elapsed_ - delay_;
  if (duration_ <= 0.0f) {
    Complete();
    return false;
  }
  int loop = static_cast<int>(std::floor(played / duration_));
  if (loops_ > 0 && loop >= loops_) {
    Complete();
    return false;
  }
  float inLoop = (played - loop * duration_) / duration_;
  ApplyAt(loop, std::clamp(inLoop, 0.0f, 1.0f));
  return !finished_;
}

void Tween::Complete() {
  if (finished_) return;
  if (!target_.alive()) {
    finished_ = true;
    return;
  }
  if (!started_) Begin();
  finished_ = true;
  if (loops_ < 0) return;  // infinite: removed where it stands
  ApplyAt(loops_ - 1, 1.0f);
  if (onComplete_) onComplete_();
}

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

void TweenManager::Advance(float scaledDt, float unscaledDt) {
  ++busy_;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = *tweens_[i];
    if (!t.finished_) t.Advance(t.ignoreTimeScale_ ? unscaledDt : scaledDt);
  }
  --busy_;
  Settle();
}

int TweenManager::Kill(const void* target, bool complete) {
  int n = 0;
  ++busy_;
  for (auto* list : {&tweens_, &added_}) {
    for (size_t i = 0; i < list->size(); ++i) {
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

void TweenManager::KillAll() {
  for (auto& t : tweens_) t->Kill();
  for (auto& t : added_) t->Kill();
  Settle();
}

int TweenManager::Count(const void* target) const {
  int n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (!t->finished_ && (!target || t->target_.key == target)) ++n;
  return n;
}

}  // namespace rl
