// GlRenderer: draws the frame with OpenGL 3.3 (sky, lit meshes with fog, emissive shapes,
// particles, trails, motion blur, then the screen canvases) into an offscreen frame that is shown
// in the window and read back for screenshots. Needs a current GL context (Window).
#pragma once

#include "platform/app/engine.h"
#include "platform/app/window_placement.h"
#include "platform/render/png.h"

#include <memory>
#include <string>

namespace rl {

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
};

class GlRenderer : public EngineSystem {
 public:
  /// Null with `error` set when the shaders do not build.
  static std::unique_ptr<GlRenderer> Create(std::string& error);
  ~GlRenderer() override;

  /// Draws the frame at the screen's size (Screen::width × height).
  void Render() override;
  /// Copies the last drawn frame to the window's back buffer (before the swap), into `viewport`
  /// (pixels, origin lower-left) of a `drawableWidth` × `drawableHeight` drawable, the rest black.
  void Present(const IntRect& viewport, int drawableWidth, int drawableHeight);
  /// The last drawn frame, rows from the top.
  PixelBuffer ReadPixels() const;
  /// Counts of the last frame.
  const RenderStats& stats() const;

  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

 private:
  GlRenderer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rl
