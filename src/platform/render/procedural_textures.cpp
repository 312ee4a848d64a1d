/*
 * Computes textures texel by texel on the CPU, and soft-edged shape coverage for painting. The
 * shape helpers turn a signed distance in pixels into coverage, half at the outline, which Over
 * can use to blend a colour. The road and checker makers are registered with Resources as loaders
 * by name.
 */
#include "platform/render/procedural_textures.h"

#include "platform/scene/resources.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rl {

namespace paint {
// The corner radius is capped by the half sizes, then the distance is taken to a box shrunk by r
// and grown back. With hw = hh = 10 and r = 2, the point (10, 0) gives qx = 2, qy = -8, distance 0
// and coverage 0.5.
float RoundedRect(float x, float y, float hw, float hh, float r) {
  r = std::min({r, hw, hh});
  float qx = std::fabs(x) - (hw - r), qy = std::fabs(y) - (hh - r);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  return Mathf::Clamp01(0.5f - outside);
}

float Disc(float x, float y, float r) {
  return Mathf::Clamp01(0.5f - (std::hypot(x, y) - r));
}

float Ring(float x, float y, float inner, float outer) {
  return Disc(x, y, outer) * (1.0f - Disc(x, y, inner));
}

float PolygonDistance(float x, float y, const std::vector<Vector2>& points) {
  const Vector2 at(x, y);
  float nearest = std::numeric_limits<float>::max();
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is included.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vector2 a = points[j], b = points[i], ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A repeated point makes an edge of zero length; s = 0 then measures to the point itself
    // instead of dividing by zero.
    const float s = len2 > 0.0f ? Mathf::Clamp01(glm::dot(at - a, ab) / len2) : 0.0f;
    nearest = std::min(nearest, glm::length(at - (a + ab * s)));
    // Even-odd test: each edge crossed by a ray towards +x flips `inside`. Horizontal edges fail
    // the first condition, so the division never meets b.y == a.y.
    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) / (b.y - a.y) * ab.x) inside = !inside;
  }
  return inside ? -nearest : nearest;
}

float Polygon(float x, float y, const std::vector<Vector2>& points) {
  return points.size() < 3 ? 0.0f : Mathf::Clamp01(0.5f - PolygonDistance(x, y, points));
}

Color Over(Color bottom, Color top, float a) {
  a *= top.a;
  // Straight alpha: the weighted colours are divided by the combined alpha, hence the early return
  // when that is zero.
  float outA = a + bottom.a * (1.0f - a);
  if (outA <= 0.0f) return Color::Clear();
  auto mix = [&](float b, float t) { return (t * a + b * bottom.a * (1.0f - a)) / outA; };
  return {mix(bottom.r, top.r), mix(bottom.g, top.g), mix(bottom.b, top.b), outA};
}
}  // namespace paint

namespace {
// Cheap repeatable grain: a hash of the pixel position.
float Grain(int x, int y, int salt) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>(h & 0xffff) / 65535.0f;
}
}  // namespace

std::shared_ptr<Texture2D> MakeRoadTexture(int variant) {
  // Wraps any number into range, negatives too: -1 becomes 15. Variant 13 then gives tone 0.28 (13
  // % 4 = 1), lanes (13 / 4 = 3, odd) and kerbs (13 / 8 = 1).
  variant = ((variant % kRoadTextureVariants) + kRoadTextureVariants) % kRoadTextureVariants;
  static constexpr float kTones[4] = {0.22f, 0.28f, 0.34f, 0.18f};
  const float tone = kTones[variant % 4];
  const bool lanes = (variant / 4) % 2 == 1;
  const bool kerbs = variant / 8 == 1;
  const int w = 128, h = 256;
  auto t = std::make_shared<Texture2D>(w, h, "Textures/Road" + std::to_string(variant));
  t->repeat = true;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / w, v = (static_cast<float>(y) + 0.5f) / h;
      float g = tone + (Grain(x, y, variant) - 0.5f) * 0.06f;
      Color c{g, g, g * 1.04f, 1.0f};
      // Solid white edge lines, and dashed lane lines between the four lanes.
      if (std::fabs(u - 0.04f) < 0.012f || std::fabs(u - 0.96f) < 0.012f) c = {0.9f, 0.9f, 0.88f, 1.0f};
      // Paint on half of the length becomes evenly spaced dashes once the texture repeats.
      if (lanes && v < 0.5f)
        for (float lane : {0.27f, 0.5f, 0.73f})
          if (std::fabs(u - lane) < 0.01f) c = {0.92f, 0.85f, 0.3f, 1.0f};
      // 256 rows make eight bands of 32, an even number, so red and white still alternate across
      // the repeat.
      if (kerbs && (u < 0.025f || u > 0.975f)) c = (y / 32) % 2 == 0 ? Color{0.85f, 0.1f, 0.1f, 1.0f} : Color::White();
      t->SetPixel(x, y, c);
    }
  return t;
}

std::shared_ptr<Texture2D> MakeCheckerTexture(int columns, int rows) {
  columns = std::max(1, columns);
  rows = std::max(1, rows);
  const int cell = 8;
  auto t = std::make_shared<Texture2D>(columns * cell, rows * cell, "Textures/FinishChecker");
  t->smooth = false;
  for (int y = 0; y < rows * cell; ++y)
    for (int x = 0; x < columns * cell; ++x)
      t->SetPixel(x, y, ((x / cell) + (y / cell)) % 2 == 0 ? Color::White() : Color{0.05f, 0.05f, 0.05f, 1.0f});
  return t;
}

void RegisterGeneratedTextures() {
  for (int v = 0; v < kRoadTextureVariants; ++v)
    Resources::RegisterLoader<Texture2D>("Textures/Road" + std::to_string(v), [v] { return MakeRoadTexture(v); });
  Resources::RegisterLoader<Texture2D>("Textures/FinishChecker", [] { return MakeCheckerTexture(12, 2); });
}

}  // namespace rl
