// Engine: owns the world, the timed sequences and the tweens, and runs one frame at a time.
//
// One frame, in this order:
//   1. pending Start() calls
//   2. fixed steps: FixedUpdate(), then each system's FixedStep (physics, then its callbacks)
//   3. input: each system's ProcessInput (pointer events to UI handlers)
//   4. Update()
//   5. tweens advance, then timed sequences resume
//   6. LateUpdate()
//   7. render (each system's Render; none in headless runs)
//   8. end of frame: deferred destroys, then a pending scene load
#pragma once

#include "platform/scene/world.h"
#include "platform/sequence/sequence_scheduler.h"
#include "platform/tween/tween.h"

#include <memory>
#include <vector>

namespace rl {

class Automation;

/// A service that takes part in the frame (physics, input, renderer, audio).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// After every component's FixedUpdate, once per fixed step of `dt` seconds.
  virtual void FixedStep(float dt) { (void)dt; }
  /// Once per frame after the fixed steps (also when there were none), before input and Update.
  /// `fixedStepFraction`: how far the frame's time lies past the last fixed step, in steps
  /// (0..1), for poses blended between the last two steps.
  virtual void FixedStepsDone(float fixedStepFraction) { (void)fixedStepFraction; }
  virtual void ProcessInput() {}
  /// After LateUpdate.
  virtual void Render() {}
  /// At the end of the frame, after destroys and any scene load.
  virtual void EndFrame() {}
};

class Engine {
 public:
  /// Most physics steps one frame runs, whatever the time scale and step length: above the 17 of a
  /// stalled frame at the usual 0.02 s step.
  static constexpr int kMaxFixedStepsPerFrame = 50;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull() { return current_; }

  World& world() { return world_; }
  SequenceScheduler& sequences() { return sequences_; }
  TweenManager& tweens() { return tweens_; }
  Automation& automation() { return *automation_; }

  /// Systems are not owned; they take part in frames until removed.
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  /// Runs one frame of `unscaledDt` real seconds.
  void Frame(double unscaledDt);
  /// Windowed runs measure real time; headless runs and tests simulate it as the sum of steps.
  void SetRealtimeSource(double (*secondsSinceLaunch)()) { realtime_ = secondsSinceLaunch; }

  void ApplicationFocus(bool hasFocus) { world_.BroadcastFocus(hasFocus); }
  void ApplicationPause(bool paused) { world_.BroadcastPause(paused); }
  /// Sends OnApplicationQuit and asks the main loop to stop.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

 private:
  static inline Engine* current_ = nullptr;
  SequenceScheduler sequences_;
  World world_;
  TweenManager tweens_;
  std::unique_ptr<Automation> automation_;
  std::vector<EngineSystem*> systems_;
  double scaledTime_ = 0.0;
  double unscaledTime_ = 0.0;
  double realtimeSimulated_ = 0.0;
  double fixedAccumulator_ = 0.0;
  double fixedTime_ = 0.0;
  uint64_t frame_ = 0;
  double (*realtime_)() = nullptr;
  bool quitRequested_ = false;
  bool quitSent_ = false;
};

}  // namespace rl
