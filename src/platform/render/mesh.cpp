#include "platform/render/mesh.h"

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

std::shared_ptr<Mesh> Mesh::Quad(float width, float length) {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  float hx = width * 0.5f, hz = length * 0.5f;
  // Texture coordinates run across (u, x) and along (v, z) the quad.
  AddFace(*m, {-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz});
  return m;
}

}  // namespace rl
