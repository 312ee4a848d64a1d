// The renderer's demo scene: a road with a finish line under sky and fog, two cars, a puff of
// exhaust, and a few widgets with text (one of them Arabic). Screenshots, the pixel tests and the
// render benchmark draw it.
#pragma once

#include <string>

namespace rl {

struct RenderDemoDef {
  /// Extra boxes along the roadside, to load the frame (benchmarks).
  int extraObjects = 0;
};

/// Colours the pixel tests look for.
namespace demo_colors {
inline constexpr float kSkyTop[3] = {0.20f, 0.45f, 0.85f};
inline constexpr float kPanel[3] = {0.10f, 0.75f, 0.30f};
}  // namespace demo_colors

/// Builds the demo into the current world (cameras, light, sky and fog settings, objects, UI).
void BuildRenderDemo(const RenderDemoDef& def = {});

}  // namespace rl
