// UiPainter: draws the screen canvases' draw list as batched textured quads: images (colour,
// sprite, sliced borders, horizontal, vertical and radial fill), texts and line strips. A quad
// joins an earlier batch of its texture when nothing drawn since overlaps it, so the picture is
// the one the list's order gives.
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
  void Bind(GLuint texture) { texture_ = texture; }
  /// Places two triangles (six vertices) with the bound texture.
  void Put(const Vertex (&quad)[6]);
  void Flush();

  gl::GpuCache& cache_;
  gl::Program program_;
  TextCache text_;
  GLuint vao_ = 0, vbo_ = 0;
  /// Screen bounds, lower corner and upper corner.
  struct Box {
    Vector2 min, max;
    bool Overlaps(const Box& o) const {
      return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
  };
  struct Batch {
    GLuint texture = 0;
    std::vector<Vertex> verts;
    std::vector<Box> boxes;  // one per quad
    Box area;                // around every box
  };
  GLuint texture_ = 0;
  std::vector<Batch> batches_;
  std::vector<Vertex> verts_;  // the batches' vertices end to end, as uploaded
  RenderStats* stats_ = nullptr;
  uint64_t frame_ = 0;
};

}  // namespace rl
