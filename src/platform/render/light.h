// Light and the scene-wide render settings: the sun, ambient light, the sky material and fog.
#pragma once

#include "platform/render/material.h"
#include "platform/scene/component.h"

#include <memory>
#include <vector>

namespace rl {

/// A directional light shining along its object's forward axis. Point-like lights (back lights,
/// exhaust glows) are emissive shapes instead.
class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;

  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;
  /// The first enabled light, or null.
  static Light* main();

 private:
  static std::vector<Light*>& Registry();
};

struct RenderSettings {
  /// The sky: a Sky material's gradient; none clears to the camera's background colour.
  static inline std::shared_ptr<Material> skybox;
  static inline Color ambientLight{0.45f, 0.47f, 0.52f, 1.0f};
  /// Linear fog from fogStartDistance to fogEndDistance metres in front of the camera.
  static inline bool fog = false;
  static inline Color fogColor{0.75f, 0.8f, 0.86f, 1.0f};
  static inline float fogStartDistance = 40.0f;
  static inline float fogEndDistance = 300.0f;

  /// A sky material with the gradient from top to horizon to bottom.
  static std::shared_ptr<Material> MakeSky(Color top, Color horizon, Color bottom);
  /// Back to no sky and no fog (scene loads, tests).
  static void Reset();
};

}  // namespace rl
