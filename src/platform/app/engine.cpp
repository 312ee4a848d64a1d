/*
 * Turns each frame's real time into capped, scaled game time, publishes both through the global
 * Time fields and the sequence clock, and runs the world, systems, tweens and sequences on them.
 * One engine at a time is current, from construction to destruction, and CurrentTweens finds its
 * tweens through it.
 */
#include "platform/app/engine.h"

#include "platform/app/automation.h"
#include "platform/scene/log.h"
#include "platform/time/time.h"

#include <algorithm>
#include <cassert>

namespace rl {

TweenManager& CurrentTweens() {
  return Engine::Current().tweens();
}

Engine::Engine() : world_(sequences_), automation_(std::make_unique<Automation>()) {
  assert(!current_ && "one engine at a time");
  current_ = this;
  world_.MakeCurrent();
  Time::Reset();
}

// The world goes first, while `current_` is still set, so code run by its teardown can still reach
// the engine and its tweens.
Engine::~Engine() {
  world_.DestroyAll();
  tweens_.KillAll();
  if (current_ == this) current_ = nullptr;
}

Engine& Engine::Current() {
  assert(current_ && "no engine running");
  return *current_;
}

void Engine::AddSystem(EngineSystem* system) {
  systems_.push_back(system);
}
void Engine::RemoveSystem(EngineSystem* system) {
  std::erase(systems_, system);
}

void Engine::Quit() {
  quitRequested_ = true;
  // Set before the broadcast, so a handler that calls Quit again does not send it twice.
  if (!quitSent_) {
    quitSent_ = true;
    world_.BroadcastQuit();
  }
}

void Engine::Frame(double unscaledDt) {
  unscaledDt = std::max(0.0, unscaledDt);
  ++frame_;
  // Capped again once scaled, so no time scale runs more game time in one frame than a stall does;
  // a negative or NaN scale runs none.
  const double maxStep = Time::maximumDeltaTime;
  const double scaled = std::min(unscaledDt, maxStep) * Time::timeScale;
  // With a cap of 0.3 s and a time scale of 2, a 0.2 s frame scales to 0.4 s and runs 0.3 s.
  const double scaledDt = scaled > 0.0 ? std::min(scaled, maxStep) : 0.0;
  scaledTime_ += scaledDt;
  unscaledTime_ += unscaledDt;
  realtimeSimulated_ += unscaledDt;

  Time::frameCount = static_cast<int>(frame_);
  Time::deltaTime = static_cast<float>(scaledDt);
  Time::unscaledDeltaTime = static_cast<float>(unscaledDt);
  Time::time = static_cast<float>(scaledTime_);
  Time::timeAsDouble = scaledTime_;
  Time::unscaledTime = static_cast<float>(unscaledTime_);
  Time::realtimeSinceStartup = static_cast<float>(realtime_ ? realtime_() : realtimeSimulated_);
  sequences_.SetClock(frame_, scaledTime_, unscaledTime_);

  world_.RunStarts();

  fixedAccumulator_ += scaledDt;
  const double fixedDt = Time::fixedDeltaTime;
  if (fixedDt > 0.0) {
    Time::inFixedTimeStep = true;
    // Code in a fixed step reads the step's length as `deltaTime`; the frame's value is put back
    // after the loop.
    Time::deltaTime = Time::fixedDeltaTime;
    int steps = 0;
    // The small tolerance keeps rounding from delaying a step that is due. With 0.05 s gathered
    // and 0.02 s steps, two run and 0.01 s carries over, a fraction of 0.5.
    while (fixedAccumulator_ + 1e-9 >= fixedDt) {
      // A step far shorter than the frame (set while time crawled) must not run thousands of steps;
      // the rest of the frame's physics time is dropped.
      if (++steps > kMaxFixedStepsPerFrame) {
        fixedAccumulator_ = 0.0;
        break;
      }
      fixedAccumulator_ -= fixedDt;
      fixedTime_ += fixedDt;
      Time::fixedTime = static_cast<float>(fixedTime_);
      world_.RunFixedUpdate();
      for (EngineSystem* s : systems_) s->FixedStep(static_cast<float>(fixedDt));
    }
    Time::inFixedTimeStep = false;
    Time::deltaTime = static_cast<float>(scaledDt);
    // Clamped because the loop's tolerance can leave the remainder slightly below 0.
    const float fraction = static_cast<float>(std::clamp(fixedAccumulator_ / fixedDt, 0.0, 1.0));
    for (EngineSystem* s : systems_) s->FixedStepsDone(fraction);
  }

  for (EngineSystem* s : systems_) s->ProcessInput();
  world_.RunUpdate();
  tweens_.Advance(scaledDt, unscaledDt);
  sequences_.ResumeDue();
  world_.RunLateUpdate();
  for (EngineSystem* s : systems_) s->Render();

  world_.FlushDestroys();
  world_.FlushSceneLoad();
  for (EngineSystem* s : systems_) s->EndFrame();
}

}  // namespace rl
