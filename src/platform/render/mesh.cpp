#include "platform/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rl {

namespace {
// One flat face: four corners in order around the face, the normal worked out from them.
void AddFace(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  Vector3 n = Normalized(glm::cross(d - a, b - a));
  auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({a, n, {0, 0}});
  m.vertices.push_back({b, n, {1, 0}});
  m.vertices.push_back({c, n, {1, 1}});
  m.vertices.push_back({d, n, {0, 1}});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// The six faces of a hexahedron with corners p[0..7]: bottom 0-3, top 4-7, each counter-clockwise
// seen from above.
void AddHexahedron(Mesh& m, const Vector3 (&p)[8]) {
  AddFace(m, p[0], p[3], p[2], p[1]);  // bottom
  AddFace(m, p[4], p[5], p[6], p[7]);  // top
  AddFace(m, p[0], p[1], p[5], p[4]);
  AddFace(m, p[1], p[2], p[6], p[5]);
  AddFace(m, p[2], p[3], p[7], p[6]);
  AddFace(m, p[3], p[0], p[4], p[7]);
}
}  // namespace

Mesh::SubMesh Mesh::subMesh(int i) const {
  if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  return subMeshes.at(static_cast<size_t>(i));
}

void Mesh::AppendSubMesh(const Mesh& other, Vector3 offset) {
  if (subMeshes.empty() && !indices.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
  auto base = static_cast<uint32_t>(vertices.size());
  SubMesh s{static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(other.indices.size())};
  for (Vertex v : other.vertices) {
    v.position += offset;
    vertices.push_back(v);
  }
  for (uint32_t i : other.indices) indices.push_back(base + i);
  subMeshes.push_back(s);
  MarkChanged();
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
  return Wedge(size, size.y);
}

std::shared_ptr<Mesh> Mesh::Wedge(Vector3 size, float frontHeight) {
  auto m = std::make_shared<Mesh>();
  m->name = frontHeight == size.y ? "Box" : "Wedge";
  Vector3 h = size * 0.5f;
  float front = -h.y + frontHeight;
  const Vector3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z},  {-h.x, -h.y, h.z},
                        {-h.x, h.y, -h.z},  {h.x, h.y, -h.z},  {h.x, front, h.z}, {-h.x, front, h.z}};
  AddHexahedron(*m, p);
  return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float length, int segments) {
  auto m = std::make_shared<Mesh>();
  m->name = "Cylinder";
  segments = std::max(3, segments);
  float hx = length * 0.5f;
  // The side: one ring of quads, uv.x around, uv.y across.
  for (int i = 0; i <= segments; ++i) {
    float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    Vector3 n{0.0f, std::cos(a), std::sin(a)};
    float u = static_cast<float>(i) / static_cast<float>(segments);
    m->vertices.push_back({{-hx, n.y * radius, n.z * radius}, n, {u, 0.0f}});
    m->vertices.push_back({{hx, n.y * radius, n.z * radius}, n, {u, 1.0f}});
  }
  for (int i = 0; i < segments; ++i) {
    auto b = static_cast<uint32_t>(i * 2);
    for (uint32_t k : {0u, 1u, 2u, 1u, 3u, 2u}) m->indices.push_back(b + k);
  }
  // The two caps: fans around a centre; uv from the cap's own disc so the outline rings the rim.
  for (float side : {-1.0f, 1.0f}) {
    auto centre = static_cast<uint32_t>(m->vertices.size());
    Vector3 n{side, 0.0f, 0.0f};
    m->vertices.push_back({{side * hx, 0.0f, 0.0f}, n, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
      float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
      float c = std::cos(a), s = std::sin(a);
      m->vertices.push_back({{side * hx, c * radius, s * radius}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
    }
    for (int i = 0; i < segments; ++i) {
      auto a = centre + 1 + static_cast<uint32_t>(i);
      if (side > 0) {
        m->indices.insert(m->indices.end(), {centre, a + 1, a});
      } else {
        m->indices.insert(m->indices.end(), {centre, a, a + 1});
      }
    }
  }
  return m;
}

namespace {
Vector3 Centre(const std::vector<Vector3>& points) {
  Vector3 sum(0.0f);
  for (const Vector3& p : points) sum += p;
  return sum / static_cast<float>(std::max<size_t>(1, points.size()));
}

// One flat face turned away from `inside`; a face without area is left out. Newell's normal
// stays sound when two corners meet (a ring shrunk to a line).
void AddFaceAwayFrom(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, Vector3 inside,
                     std::array<Vector3, 4> q) {
  Vector3 n(0.0f);
  for (int i = 0; i < 4; ++i) n += glm::cross(q[i], q[(i + 1) % 4]);
  if (glm::length(n) < 1e-7f) return;
  if (glm::dot(n, Centre({q.begin(), q.end()}) - inside) < 0.0f) {
    std::swap(q[1], q[3]);
    n = -n;
  }
  n = Normalized(n);
  // AddFace's corner order, whose normal cross(d − a, b − a) points out: reversed from Newell's.
  const std::array<Vector3, 4> out = {q[0], q[3], q[2], q[1]};
  auto base = static_cast<uint32_t>(vertices.size());
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) vertices.push_back({out[i], n, uv[i]});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Loft(const std::vector<std::vector<Vector3>>& rings, const std::vector<int>& edgeSubMesh) {
  auto m = std::make_shared<Mesh>();
  m->name = "Loft";
  if (rings.size() < 2) return m;
  const size_t n = rings.front().size();
  int groups = 1;
  for (int g : edgeSubMesh) groups = std::max(groups, g + 1);
  std::vector<std::vector<uint32_t>> indices(static_cast<size_t>(groups));
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    const Vector3 inside = (Centre(rings[i]) + Centre(rings[i + 1])) * 0.5f;
    for (size_t k = 0; k < n; ++k) {
      const size_t next = (k + 1) % n;
      const int group = k < edgeSubMesh.size() ? edgeSubMesh[k] : 0;
      AddFaceAwayFrom(m->vertices, indices[static_cast<size_t>(group)], inside,
                      {rings[i][k], rings[i][next], rings[i + 1][next], rings[i + 1][k]});
    }
  }
  // The caps: a fan of quads from each end ring's first point.
  const Vector3 whole = (Centre(rings.front()) + Centre(rings.back())) * 0.5f;
  for (const std::vector<Vector3>* end : {&rings.front(), &rings.back()})
    for (size_t k = 1; k + 2 < n + 1; k += 2)
      AddFaceAwayFrom(m->vertices, indices[0], whole, {(*end)[0], (*end)[k], (*end)[k + 1], (*end)[(k + 2) % n]});
  for (const std::vector<uint32_t>& group : indices) {
    m->subMeshes.push_back({static_cast<uint32_t>(m->indices.size()), static_cast<uint32_t>(group.size())});
    m->indices.insert(m->indices.end(), group.begin(), group.end());
  }
  if (groups == 1) m->subMeshes.clear();
  return m;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float length) {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  float hx = width * 0.5f, hz = length * 0.5f;
  // Texture coordinates run across (u, x) and along (v, z) the quad.
  AddFace(*m, {-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz});
  return m;
}

}  // namespace rl
