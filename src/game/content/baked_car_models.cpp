/*
 * Flattens a car built of many parts into a single mesh and keeps it for later calls. Each part's
 * triangles are moved into the model's space, their material colour becomes a texel in the car's
 * atlas row, and equal vertices are merged. Index lists for paint and lights are gathered apart
 * and joined at the end, so that boss cars can draw them as separate sub-meshes. The car built as
 * the source is destroyed once its geometry has been copied.
 */
#include "game/content/baked_car_models.h"

#include "game/content/car_bodies.h"
#include "game/core/game_manager.h"
#include "game/results/car_offer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"

#include <array>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace rl::game {

namespace {

constexpr int kAtlasColumns = 32;

/// One car's row of the atlas: the texel of each distinct paint, in the order met.
class PaintRow {
 public:
  PaintRow(Texture2D& atlas, int row) : atlas_(atlas), row_(row) {}

  /// Texture coordinates of `paint`'s texel (a new texel when the row has room, else the last).
  Vector2 TexelOf(Color paint) {
    // A linear search is enough for at most 32 paints. If none matches, column equals the number
    // stored, which is also where the next paint goes.
    size_t column = 0;
    while (column < paints_.size() && paints_[column] != paint) ++column;
    if (column == paints_.size()) {
      if (paints_.size() < static_cast<size_t>(kAtlasColumns)) {
        paints_.push_back(paint);
        atlas_.SetPixel(static_cast<int>(column), row_, paint);
      } else {
        // With the row full, a 33rd paint takes the texel in column 31 and so shows that paint's
        // colour.
        column = paints_.size() - 1;
      }
    }
    // The half texel aims at the centre, away from the neighbours' edges: column 3 of 32 gives 3.5
    // / 32 = 0.109.
    return {(static_cast<float>(column) + 0.5f) / static_cast<float>(atlas_.width()),
            (static_cast<float>(row_) + 0.5f) / static_cast<float>(atlas_.height())};
  }

 private:
  Texture2D& atlas_;
  int row_;
  std::vector<Color> paints_;
};

/// The model's vertices, each distinct one stored once: the parts' triangles repeat their corners.
class SharedVertices {
 public:
  explicit SharedVertices(std::vector<Vertex>& vertices) : vertices_(vertices) {}

  /// Index of `vertex`, added when no vertex with the same bytes is stored yet.
  uint32_t IndexOf(const Vertex& vertex) {
    // Vertices are compared by their bits, not by nearness: corners that differ by a rounding
    // error stay separate. The paint's texture coordinates are part of the key, so corners of
    // different paints do not merge.
    Key key;
    std::memcpy(key.data(), &vertex, sizeof(Vertex));
    // The size before the insertion is the index the new vertex will get, so map and vector must
    // grow together.
    const auto [at, added] = index_.try_emplace(key, static_cast<uint32_t>(vertices_.size()));
    if (added) vertices_.push_back(vertex);
    return at->second;
  }

 private:
  // The key is made of whole 32-bit words; a vertex size that is no multiple of four would not fit
  // it exactly.
  static_assert(sizeof(Vertex) % sizeof(uint32_t) == 0);
  using Key = std::array<uint32_t, sizeof(Vertex) / sizeof(uint32_t)>;
  struct KeyHash {
    size_t operator()(const Key& key) const {
      size_t hash = 0;
      for (uint32_t word : key) hash = hash * 1000003u ^ word;
      return hash;
    }
  };
  std::vector<Vertex>& vertices_;
  std::unordered_map<Key, uint32_t, KeyHash> index_;
};

}  // namespace

std::shared_ptr<Texture2D> CarPaintAtlas() {
  static const std::shared_ptr<Texture2D> atlas = [] {
    auto texture = std::make_shared<Texture2D>(kAtlasColumns, 16, "CarPaintAtlas");
    // Smoothing would blend neighbouring paints, which have nothing to do with each other.
    texture->smooth = false;
    return texture;
  }();
  return atlas;
}

std::shared_ptr<Mesh> BakedCarModel(int index) {
  static std::array<std::shared_ptr<Mesh>, kCarCount> baked;
  if (index < 0 || index >= kCarCount) return nullptr;
  // A reference into the cache: assigning the finished mesh below also stores it for the next
  // call.
  std::shared_ptr<Mesh>& mesh = baked[static_cast<size_t>(index)];
  if (mesh) return mesh;

  const bool boss = index >= kFirstBossCar && index <= kLastBossCar;
  GameObject* source = BuildPlayerCarModel(index);
  // Only read, never drawn.
  source->SetActive(false);
  // Takes the source's own placement back out, leaving each part where it sits within the model.
  const Matrix4x4 toModel = source->transform().worldToLocalMatrix();
  PaintRow row(*CarPaintAtlas(), index);
  std::vector<Vertex> vertices;
  SharedVertices shared(vertices);
  std::vector<uint32_t> paint, lights;
  for (MeshRenderer* part : source->GetComponentsInChildren<MeshRenderer>(true)) {
    auto* filter = part->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh || part->sharedMaterials.empty()) continue;
    const Mesh& from = *filter->sharedMesh;
    const Matrix4x4 place = toModel * part->transform().localToWorldMatrix();
    // The inverse transpose keeps normals perpendicular to their surfaces when a part is scaled
    // unevenly.
    const glm::mat3 turnNormal = glm::transpose(glm::inverse(glm::mat3(place)));
    // A mirrored part would turn its triangles inside out.
    const bool mirrored = glm::determinant(glm::mat3(place)) < 0.0f;
    for (int sub = 0; sub < from.subMeshCount(); ++sub) {
      // A mesh with more sub-meshes than materials uses the last material for the rest: with two
      // materials, sub-mesh 2 takes slot 1.
      const size_t slot = std::min(static_cast<size_t>(sub), part->sharedMaterials.size() - 1);
      const Material* material = part->sharedMaterials[slot].get();
      if (!material) continue;
      const Vector2 uv = row.TexelOf(material->color());
      // On other cars emissive parts go in with the paint, as those cars have no separate lights.
      std::vector<uint32_t>& into = boss && material->shader == ShaderKind::Emissive ? lights : paint;
      const Mesh::SubMesh range = from.subMesh(sub);
      for (uint32_t k = 0; k + 2 < range.indexCount; k += 3) {
        // Swapping the last two corners reverses the winding, which makes up for the mirroring.
        const uint32_t corners[3] = {k, mirrored ? k + 2 : k + 1, mirrored ? k + 1 : k + 2};
        for (uint32_t corner : corners) {
          const Vertex& v = from.vertices[from.indices[range.firstIndex + corner]];
          into.push_back(
              shared.IndexOf({Vector3(place * glm::vec4(v.position, 1.0f)), Normalized(turnNormal * v.normal), uv}));
        }
      }
    }
  }
  Object::Destroy(source);

  mesh = std::make_shared<Mesh>();
  mesh->name = "BakedCar" + std::to_string(index);
  mesh->vertices = std::move(vertices);
  mesh->vertices.shrink_to_fit();
  // Paint indices come first because the boss ranges below rely on it: 900 paint and 60 light
  // indices give {0, 900} and {900, 60}.
  mesh->indices = paint;
  mesh->indices.insert(mesh->indices.end(), lights.begin(), lights.end());
  if (boss)
    mesh->subMeshes = {{0, static_cast<uint32_t>(paint.size())},
                       {static_cast<uint32_t>(paint.size()), static_cast<uint32_t>(lights.size())}};
  return mesh;
}

}  // namespace rl::game
