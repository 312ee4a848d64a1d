// Euler conversions in the engine's z-x-y order, and the quaternion helpers built on them.
#include "platform/scene/math.h"

namespace rl {

Quaternion Euler(float xDeg, float yDeg, float zDeg) {
  Quaternion qx = glm::angleAxis(xDeg * Mathf::Deg2Rad, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(yDeg * Mathf::Deg2Rad, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(zDeg * Mathf::Deg2Rad, Vector3(0, 0, 1));
  return qy * qx * qz;
}

static float Wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0.0f) w += 360.0f;
  return w >= 360.0f ? 0.0f : w;
}

Vector3 EulerAngles(const Quaternion& qIn) {
  Quaternion q = glm::normalize(qIn);
  Vector3 f = q * Vector3(0, 0, 1);
  Vector3 r = q * Vector3(1, 0, 0);
  Vector3 u = q * Vector3(0, 1, 0);
  float x, y, z;
  if (std::fabs(f.y) > 0.99999f) {
    // Looking straight up or down: roll and yaw are one; put it all in yaw.
    x = f.y < 0.0f ? 90.0f : -90.0f;
    z = 0.0f;
    y = std::atan2(-r.z, r.x) * Mathf::Rad2Deg;
  } else {
    x = std::asin(Mathf::Clamp(-f.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    y = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    z = std::atan2(r.y, u.y) * Mathf::Rad2Deg;
  }
  return {Wrap360(x), Wrap360(y), Wrap360(z)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = Normalized(forward);
  if (glm::length(f) < 1e-5f) return kIdentity;
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-5f) r = glm::cross(Vector3(1, 0, 0), f);  // up parallel to forward
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quaternion AngleAxis(float deg, Vector3 axis) {
  return glm::angleAxis(deg * Mathf::Deg2Rad, Normalized(axis));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Mathf::Clamp01(t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

}  // namespace rl
