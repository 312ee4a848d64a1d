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
  // In double: near straight up or down the yaw and roll come from small numbers.
  glm::dmat3 m = glm::mat3_cast(glm::dquat(glm::normalize(glm::dquat(qIn.w, qIn.x, qIn.y, qIn.z))));
  const glm::dvec3 r = m[0], u = m[1], f = m[2];
  const double horizontal = std::hypot(f.x, f.z);
  const double x = std::atan2(-f.y, horizontal);
  double y, z;
  if (horizontal < 1e-6) {
    // Looking straight up or down: roll and yaw are one; put it all in yaw.
    z = 0.0;
    y = std::atan2(-r.z, r.x);
  } else {
    y = std::atan2(f.x, f.z);
    z = std::atan2(r.y, u.y);
  }
  constexpr double kDeg = 180.0 / 3.14159265358979323846;
  return {Wrap360(static_cast<float>(x * kDeg)), Wrap360(static_cast<float>(y * kDeg)),
          Wrap360(static_cast<float>(z * kDeg))};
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
