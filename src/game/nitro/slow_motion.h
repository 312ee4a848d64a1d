// The slow-motion finish's core, shared by the race screen and the event screen: the time scale's
// climb back from a crawl, the tap needle, the throw over the prize lines and the wide finish shot.
#pragma once

#include <functional>

namespace rl {
class Component;
class Rigidbody;
class Transform;
}  // namespace rl

namespace rl::game::slow_motion {

/// Impulse along the car's forward direction per unit of needle at the end of the slow motion, N·s.
inline constexpr float kFinalImpulse = 10000.0f;
/// The needle's range while the slow motion runs.
inline constexpr float kNeedleMin = 0.06f, kNeedleMax = 0.81f;
/// The impulse's share of kFinalImpulse is at least this, taps or not.
inline constexpr float kImpulseFloor = 0.5f;
/// The camera's field of view of the finish shot, degrees; the shot is taken once.
inline constexpr float kFinishShotFov = 86.0f;

/// Time scale from 0.001 back to 1 over `duration` scaled seconds (a tween of `owner`), the physics
/// step following the scale it starts at; `step` runs after every change of the scale, `end` once
/// the scale is back at 1.
void Run(Component& owner, float duration, std::function<void()> step, std::function<void()> end);
/// One slow-motion frame of the needle `oran` (with `ilkOran` its previous value): decay in real
/// time, clamp, smooth, and turn `needle` to it.
void NeedleStep(float& oran, float& ilkOran, Transform* needle);
/// The throw at the end: `oran` is kept to its floor..1 and pushes `body` forward.
void Throw(float& oran, Rigidbody* body);
/// The camera swings wide over the prize lines, once.
void WideShot();
/// Whether the wide shot is already taken.
bool WideShotTaken();

}  // namespace rl::game::slow_motion
