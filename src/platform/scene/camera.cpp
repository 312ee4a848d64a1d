/*
 * Converts points between screen pixels, viewport coordinates and the world, and builds the
 * matrices used for drawing. Screen points are first scaled to the 0..1 viewport, then pass
 * through an eye space with z forward, which the camera's rotation and position carry into the
 * world; the way back undoes these steps. Enabled cameras sit in one shared list, which main()
 * searches. lensShift enters only the projection matrix, so the point conversions leave it out.
 */
#include "platform/scene/camera.h"

#include "platform/scene/game_object.h"
#include "platform/scene/screen.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace rl {

std::vector<Camera*>& Camera::Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// Erasing here too keeps a dangling pointer out of the list if no OnDisable came first; it does
// nothing when the camera is already gone.
Camera::~Camera() {
  std::erase(Registry(), this);
}

void Camera::OnEnable() {
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Camera::OnDisable() {
  std::erase(Registry(), this);
}

Camera* Camera::main() {
  // SetEnabled clears the flag before it tells the world, so a listed camera can already be
  // disabled.
  for (Camera* c : Registry())
    if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

float Camera::aspect() const {
  if (aspectOverride_ > 0.0f) return aspectOverride_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

int Camera::pixelWidth() const {
  // At least 1, so that aspect() and ScreenToWorldPoint never divide by zero.
  return std::max(1, Screen::width);
}
int Camera::pixelHeight() const {
  return std::max(1, Screen::height);
}

Vector3 Camera::ViewportToEye(Vector3 viewport) const {
  const float ndcX = viewport.x * 2.0f - 1.0f;
  const float ndcY = viewport.y * 2.0f - 1.0f;
  float halfH, halfW;
  if (orthographic) {
    halfH = orthographicSize;
    halfW = orthographicSize * aspect();
  } else {
    // The half extents of the view grow with depth.
    halfH = viewport.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    halfW = halfH * aspect();
  }
  // With a 60 degree field of view at depth 10, halfH is 10 * tan(30°) = 5.77, so viewport y 0.75
  // gives ndcY 0.5 and eye y 2.89.
  return {ndcX * halfW, ndcY * halfH, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * ViewportToEye(viewport);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(
      {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = transform();
  Vector3 eye = glm::inverse(t.rotation()) * (world - t.position());
  float halfH, halfW;
  if (orthographic) {
    halfH = orthographicSize;
    halfW = orthographicSize * aspect();
  } else {
    float z = eye.z;
    // A point level with the camera would divide by zero; only the divisor is nudged, keeping its
    // sign, and the returned z stays exact.
    if (std::fabs(z) < 1e-6f) z = z < 0.0f ? -1e-6f : 1e-6f;
    halfH = z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    halfW = halfH * aspect();
  }
  return {(eye.x / halfW + 1.0f) * 0.5f, (eye.y / halfH + 1.0f) * 0.5f, eye.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Built from position and rotation alone, so the transform's own scale does not stretch the
  // view.
  Matrix4x4 camToWorld = glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Our world is left-handed (z forward); OpenGL's eye space looks down −z.
  return glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(camToWorld);
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  // The shift is added after the projection, in normalised device units (twice the viewport's).
  return glm::translate(Matrix4x4(1.0f), Vector3(2.0f * lensShift.x, 2.0f * lensShift.y, 0.0f)) *
         glm::perspective(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

}  // namespace rl
