// Camera: the view into the world (field of view, aspect, clip planes) and the conversions between
// screen pixels and world points. Lives in the object model so headless runs have it; the renderer
// draws through the same component.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

#include <vector>

namespace rl {

class Camera : public Component {
 public:
  /// Vertical field of view in degrees (perspective cameras).
  float fieldOfView = 60.0f;
  /// Moves the picture on the screen by this share of its width and height (x right, y up) without
  /// moving the camera: a screen-space nudge drawn after the camera has placed itself.
  Vector2 lensShift{0.0f};
  /// Distance from the camera to the near and far clip planes, in metres.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  /// Half the view's height in metres (orthographic cameras).
  float orthographicSize = 5.0f;
  /// Lower draws first when several cameras render.
  float depth = 0.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  /// Width ÷ height of the view: the screen's unless set with SetAspect.
  float aspect() const;
  void SetAspect(float widthOverHeight) { aspectOverride_ = widthOverHeight; }
  /// The view's size in pixels (the whole screen).
  int pixelWidth() const;
  int pixelHeight() const;

  /// Screen pixels (origin bottom-left, y up) and a depth z in metres along the camera's forward
  /// axis, to the world point there.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// World point to screen pixels; z is its depth in metres in front of the camera (negative behind).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// Viewport coordinates run 0..1 across the view (origin bottom-left); z as above.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;

  /// World to eye space in the OpenGL convention (looking down −z), for the renderer.
  Matrix4x4 worldToCameraMatrix() const;
  /// Eye space to clip space in the OpenGL convention (depth −1..1).
  Matrix4x4 projectionMatrix() const;

  /// The first enabled camera tagged "MainCamera", or null (as the common engine's Camera.main).
  static Camera* main();
  /// Every enabled camera, in the order they were enabled.
  static const std::vector<Camera*>& allCameras() { return Registry(); }

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

 private:
  static std::vector<Camera*>& Registry();
  /// Eye-space point (x right, y up, z forward) for viewport coordinates at depth z.
  Vector3 ViewportToEye(Vector3 viewport) const;
  float aspectOverride_ = 0.0f;
};

}  // namespace rl
