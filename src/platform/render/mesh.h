// Mesh: triangles with normals and texture coordinates, split into sub-meshes (one per material
// of the renderer), and the shapes built in code: box, cylinder, quad. Triangles wind clockwise
// seen from outside (the common engine's rule); the renderer draws only their outer side.
#pragma once

#include "platform/scene/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rl {

struct Vertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  /// Texture coordinates; each face of the built shapes spans 0..1 (the outline darkens near 0 and 1).
  Vector2 uv{0.0f};
};

class Mesh {
 public:
  struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };

  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  /// Index ranges drawn with material 0, 1, ...; empty means one range over every index.
  std::vector<SubMesh> subMeshes;

  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  SubMesh subMesh(int i) const;
  /// Bumped by MarkChanged so the renderer uploads again.
  uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }

  /// Appends `other` moved by `offset` as a new sub-mesh.
  void AppendSubMesh(const Mesh& other, Vector3 offset = Vector3(0.0f));

  /// A box of `size` centred on the origin.
  static std::shared_ptr<Mesh> Box(Vector3 size = Vector3(1.0f));
  /// A cylinder of `radius` and `length` along the x axis (a wheel on its axle).
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float length = 1.0f, int segments = 20);
  /// A `width` × `length` quad in the x-z plane facing up, seen from above only (ground, road).
  static std::shared_ptr<Mesh> Quad(float width = 1.0f, float length = 1.0f);
  /// A wedge: a box whose top slopes from full height at −z down to `frontHeight` at +z (bonnets).
  static std::shared_ptr<Mesh> Wedge(Vector3 size, float frontHeight);
  /// A solid through `rings`, closed rings of the same point count (even, the end rings convex),
  /// joined by one flat face per ring edge and capped at both ends; every face is outlined on
  /// its own. Edge k (point k to k + 1) of every ring is drawn in sub-mesh `edgeSubMesh[k]`
  /// (0 when the list is short), the caps in sub-mesh 0. Faces are turned to face away from the
  /// rings' centres, so rings may run either way round.
  static std::shared_ptr<Mesh> Loft(const std::vector<std::vector<Vector3>>& rings,
                                    const std::vector<int>& edgeSubMesh = {});

 private:
  uint64_t version_ = 1;
};

}  // namespace rl
