/*
 * Keeps a component's enabled state and passes its timed sequences to the current world's
 * scheduler, with the component as owner. Invoke and InvokeRepeating wrap a plain function in a
 * small coroutine and start it through StartSequence, so the same owner check applies to them.
 */
#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/sequence/sequence.h"
#include "platform/sequence/sequence_scheduler.h"

namespace rl {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Set before the world is told, so code it runs already reads the new state.
  activeAndEnabled_ = enabled && gameObject_ && gameObject_->activeInHierarchy();
  if (gameObject_) World::Current().OnEnabledChanged(*this);
}

const std::string& Component::name() const { return gameObject_->name; }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->tag == tag; }

// Only the object's activity counts: a disabled component on an active object can still start one.
SequenceId Component::StartSequence(Sequence sequence) {
  // A sequence needs a live, active owner, as in the common engine.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || pendingDestroy()) return 0;
  return World::Current().sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) { World::Current().sequences().Stop(id); }

void Component::StopAllTimedSequences() { World::Current().sequences().StopAll(this); }

namespace {
Sequence RepeatEvery(std::function<void()> fn, float delaySeconds, float intervalSeconds) {
  co_await WaitForSeconds(delaySeconds);
  for (;;) {
    fn();
    co_await WaitForSeconds(intervalSeconds);
  }
}
Sequence CallLater(std::function<void()> fn, float delaySeconds) {
  co_await WaitForSeconds(delaySeconds);
  fn();
}
}  // namespace

SequenceId Component::InvokeRepeating(std::function<void()> fn, float delaySeconds, float intervalSeconds) {
  return StartSequence(RepeatEvery(std::move(fn), delaySeconds, intervalSeconds));
}

SequenceId Component::Invoke(std::function<void()> fn, float delaySeconds) {
  return StartSequence(CallLater(std::move(fn), delaySeconds));
}

}  // namespace rl
