// GPU copies of meshes and textures, uploaded on first draw and again when their version changes,
// released once the asset itself is gone.
#pragma once

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <vector>

namespace rl::gl {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
};

/// What each drawn copy of a mesh brings: its place and its material's look, so copies with
/// different colours still go in one instanced call.
struct MeshInstance {
  Matrix4x4 model;
  Color color;
  Vector4 textureST;  // tiling, offset
  float outline = 0.0f;
  float emission = 1.0f;
};

class GpuCache {
 public:
  GpuCache();
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  const GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
  GLuint TextureFor(const std::shared_ptr<Texture2D>& texture);
  /// A 1 × 1 white texture for untextured drawing.
  GLuint white() const { return white_; }
  /// Fills the per-instance data every mesh reads (attributes 3 to 8, one per instance).
  void SetInstances(const std::vector<MeshInstance>& instances);
  /// Frees what belongs to assets no longer alive.
  void Collect();

 private:
  struct MeshEntry {
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<Texture2D> owner;
    uint64_t version = 0;
    GLuint id = 0;
  };
  std::map<const Mesh*, MeshEntry> meshes_;
  std::map<const Texture2D*, TextureEntry> textures_;
  GLuint white_ = 0;
  GLuint instances_ = 0;
};

/// Uploads RGBA8 pixels (rows from the bottom) into texture `id`.
void UploadRgba(GLuint id, int width, int height, const void* pixels, bool smooth, bool repeat);

}  // namespace rl::gl
