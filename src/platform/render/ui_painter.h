// UiPainter: draws the screen canvases' draw list as batched textured quads: images (colour,
// sprite, sliced borders, horizontal, vertical and radial fill), texts and line strips.
#pragma once

#include "platform/render/gl_program.h"
#include "platform/render/text_cache.h"
#include "platform/ui/canvas.h"

#include <memory>
#include <vector>

namespace rl {

struct RenderStats;
namespace gl {
class GpuCache;
}
class Image;
class LineStrip;
class Text;

class UiPainter {
 public:
  static std::unique_ptr<UiPainter> Create(gl::GpuCache& cache, std::string& error);
  ~UiPainter();

  void Draw(const std::vector<UiDrawItem>& items, int screenWidth, int screenHeight, RenderStats& stats);

 private:
  struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
    Vector2 local;  // 0..1 across the image, for the fill
    Vector4 fill;   // method, amount, origin, clockwise
  };
  explicit UiPainter(gl::GpuCache& cache) : cache_(cache) {}
  void DrawImage(const UiDrawItem& item, const Image& image);
  void DrawText(const UiDrawItem& item, const Text& text);
  void DrawLine(const UiDrawItem& item, const LineStrip& line);
  /// A quad over the part `l0..l1` (fractions of the item's rectangle) with texture part uv0..uv1.
  void Quad(const UiDrawItem& item, Vector2 l0, Vector2 l1, Vector2 uv0, Vector2 uv1, Color c, Vector4 fill);
  void Bind(GLuint texture);
  void Flush();

  gl::GpuCache& cache_;
  gl::Program program_;
  TextCache text_;
  GLuint vao_ = 0, vbo_ = 0;
  GLuint texture_ = 0;
  std::vector<Vertex> verts_;
  RenderStats* stats_ = nullptr;
  uint64_t frame_ = 0;
};

}  // namespace rl
