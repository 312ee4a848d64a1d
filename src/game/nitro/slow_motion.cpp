#include "game/nitro/slow_motion.h"

#include "game/camera/camera_controller.h"
#include "game/hud/hud.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"

namespace rl::game::slow_motion {

void Run(Component& owner, float duration, std::function<void()> step, std::function<void()> end) {
  constexpr float kStart = 0.001f;
  Time::fixedDeltaTime = Time::timeScale * 0.02f;
  // The tween runs in scaled time, so it creeps while the scale is low and speeds up as it rises.
  Tweens::Custom(&owner, duration, nullptr, [step = std::move(step)](float eased) {
    // The end value exactly: lerping 0.001 to 1 by 1 in floats can land a hair short.
    Time::timeScale = eased >= 1.0f ? 1.0f : kStart + (1.0f - kStart) * eased;
    if (step) step();
  }).OnComplete(std::move(end));
}

void NeedleStep(float& oran, float& ilkOran, Transform* needle) {
  // Real time, so the challenge keeps its pace while the world crawls.
  oran -= 0.5f * Time::unscaledDeltaTime;
  oran = Mathf::Clamp(oran, kNeedleMin, kNeedleMax);
  oran = Mathf::Lerp(ilkOran, oran, 0.5f);
  ilkOran = oran;
  if (needle) needle->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 90.0f - 180.0f * oran));
}

void Throw(float& oran, Rigidbody* body) {
  oran = Mathf::Clamp(oran, kImpulseFloor, 1.0f);
  if (body) body->AddForce(body->transform().forward() * (kFinalImpulse * oran), ForceMode::Impulse);
}

bool WideShotTaken() {
  const Camera* camera = Camera::main();
  return camera && camera->fieldOfView == kFinishShotFov;
}

void WideShot() {
  if (CameraController* chase = HUD::ChaseCamera()) {
    chase->followSpeed = 1.0f;
    chase->offset = Vector3(2.0f, 6.0f, -6.0f);
  }
  if (Camera* camera = Camera::main()) camera->fieldOfView = kFinishShotFov;
}

}  // namespace rl::game::slow_motion
