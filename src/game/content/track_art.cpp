/*
 * Paints the road and prize-line textures pixel by pixel, and makes the sky, road and prop
 * materials from a table of colour themes and from the colours callers pass. Results are built on
 * first use and kept in function-local statics, so callers share one instance and a change to a
 * returned material shows wherever it is used. The road material draws on the road textures, which
 * look up their theme through the surface table; lamp posts are put together from the same cached
 * materials and box props. The caches that grow with use take no lock, so call those functions
 * from one thread at a time.
 */
#include "game/content/track_art.h"

#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_textures.h"
#include "platform/scene/game_object.h"

#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <string>
#include <utility>

namespace rl::game {

namespace {

// The three sky colours go into the sky material, and the horizon is also handed out as the fog
// colour, so distant things fade into the sky behind them. The kerb colours are used only by the
// lane textures.
struct Theme {
  Color skyTop, horizon, skyBottom;
  /// Kerb blocks alternate between the two.
  Color kerbA, kerbB;
};

// The position in this table is the theme's number: the sky and fog lists keep this order and
// kRoadTheme points into it, so moving a row means changing that table too.
constexpr std::array<Theme, kThemeCount> kThemes{{
    // Yesil: spring green.
    {{0.22f, 0.52f, 0.92f}, {0.78f, 0.90f, 0.84f}, {0.42f, 0.55f, 0.40f}, {0.16f, 0.62f, 0.26f}, {0.95f, 0.95f, 0.95f}},
    // Mavi: clear blue.
    {{0.10f, 0.30f, 0.80f}, {0.62f, 0.78f, 0.96f}, {0.35f, 0.45f, 0.60f}, {0.15f, 0.40f, 0.90f}, {0.95f, 0.95f, 0.95f}},
    // TanRengi: dusty desert.
    {{0.45f, 0.58f, 0.82f}, {0.93f, 0.82f, 0.64f}, {0.62f, 0.50f, 0.36f}, {0.80f, 0.55f, 0.28f}, {0.96f, 0.92f, 0.85f}},
    // Sarımtrak: late-afternoon yellow.
    {{0.32f, 0.50f, 0.82f}, {0.98f, 0.89f, 0.55f}, {0.60f, 0.55f, 0.32f}, {0.96f, 0.78f, 0.12f}, {0.15f, 0.15f, 0.15f}},
    // Mor: purple dusk.
    {{0.18f, 0.08f, 0.38f}, {0.72f, 0.46f, 0.80f}, {0.30f, 0.22f, 0.38f}, {0.58f, 0.26f, 0.82f}, {0.95f, 0.95f, 0.95f}},
    // YesilMor: green over purple.
    {{0.30f, 0.14f, 0.50f}, {0.56f, 0.84f, 0.62f}, {0.28f, 0.40f, 0.34f}, {0.20f, 0.70f, 0.34f}, {0.56f, 0.24f, 0.78f}},
    // YesilPembe: green and pink.
    {{0.30f, 0.66f, 0.56f}, {0.98f, 0.72f, 0.82f}, {0.46f, 0.52f, 0.46f}, {0.22f, 0.72f, 0.40f}, {0.96f, 0.44f, 0.66f}},
    // KanKirmizi: blood-red night.
    {{0.20f, 0.02f, 0.05f}, {0.82f, 0.26f, 0.16f}, {0.22f, 0.08f, 0.06f}, {0.78f, 0.04f, 0.06f}, {0.10f, 0.10f, 0.10f}},
}};

/// Which theme each road surface belongs to, in the track builder's texture order.
constexpr std::array<int, 16> kRoadTheme{2, 2, 0, 0, 1, 1, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7};

/// One lane: asphalt with white edge lines and kerbs in the theme's colours; the second surface
/// of each theme is a shade darker and has a dashed centre line.
std::shared_ptr<Texture2D> MakeLaneTexture(int index) {
  // The index must be 0 to 15. Surface 5, for example, has theme 1 and, being odd, is the darker
  // one with the dashes.
  const Theme& theme = kThemes[static_cast<size_t>(kRoadTheme[static_cast<size_t>(index)])];
  const bool second = index % 2 == 1;
  const float tone = second ? 0.20f : 0.27f;
  const int w = 64, h = 128;
  auto t = std::make_shared<Texture2D>(w, h, "Textures/Lane" + std::to_string(index));
  // Road strips use v far beyond 1, so the texture has to repeat instead of stretching its last
  // row.
  t->repeat = true;
  t->Fill([&](float u, float v) {
    const int x = static_cast<int>(u * w), y = static_cast<int>(v * h);
    // Grain of up to 0.025 either way around the tone, seeded with the surface's index so that
    // each surface gets its own fixed pattern.
    const float g = tone + (Hash01(x, y, index) - 0.5f) * 0.05f;
    Color c{g, g, g * 1.05f, 1.0f};
    // Eight blocks over a texture that covers 8 m make each kerb block 1 m long. The even count
    // keeps the colours alternating where one repeat meets the next. Returning here keeps the
    // asphalt and line colours off the kerb.
    if (u < 0.07f || u > 0.93f) return (static_cast<int>(v * 8.0f) % 2 == 0) ? theme.kerbA : theme.kerbB;
    if (std::fabs(u - 0.1f) < 0.012f || std::fabs(u - 0.9f) < 0.012f) c = {0.92f, 0.92f, 0.9f, 1.0f};
    // Painted for 0.45 of the 8 m repeat: a 3.6 m dash, then a 4.4 m gap.
    if (second && std::fabs(u - 0.5f) < 0.015f && v < 0.45f) c = {0.95f, 0.85f, 0.3f, 1.0f};
    return c;
  });
  return t;
}

// 5 × 7 glyphs for the prize numbers, rows from the top.
constexpr std::array<std::array<const char*, 7>, 11> kGlyphs{{
    {"01110", "10001", "10011", "10101", "11001", "10001", "01110"},  // 0
    {"00100", "01100", "00100", "00100", "00100", "00100", "01110"},  // 1
    {"01110", "10001", "00001", "00010", "00100", "01000", "11111"},  // 2
    {"11110", "00001", "00001", "01110", "00001", "00001", "11110"},  // 3
    {"00010", "00110", "01010", "10010", "11111", "00010", "00010"},  // 4
    {"11111", "10000", "11110", "00001", "00001", "10001", "01110"},  // 5
    {"00110", "01000", "10000", "11110", "10001", "10001", "01110"},  // 6
    {"11111", "00001", "00010", "00100", "01000", "01000", "01000"},  // 7
    {"01110", "10001", "10001", "01110", "10001", "10001", "01110"},  // 8
    {"01110", "10001", "10001", "01111", "00001", "00010", "01100"},  // 9
    {"00000", "10001", "01010", "00100", "01010", "10001", "00000"},  // x
}};

}  // namespace

const std::vector<std::shared_ptr<Material>>& SkyMaterials() {
  static const std::vector<std::shared_ptr<Material>> skies = [] {
    std::vector<std::shared_ptr<Material>> out;
    for (const Theme& t : kThemes) out.push_back(RenderSettings::MakeSky(t.skyTop, t.horizon, t.skyBottom));
    return out;
  }();
  return skies;
}

const std::vector<Color>& FogColors() {
  static const std::vector<Color> fog = [] {
    std::vector<Color> out;
    for (const Theme& t : kThemes) out.push_back(t.horizon);
    return out;
  }();
  return fog;
}

const std::shared_ptr<Material>& RoadMaterial() {
  static const auto road = [] {
    auto m = std::make_shared<Material>(ShaderKind::Lit, Color::White(), "Road");
    // Surface 2 is the first of theme 0, so the road has a valid surface before another one is
    // chosen.
    m->SetMainTexture(RoadTextures()[2]);
    return m;
  }();
  return road;
}

const std::vector<std::shared_ptr<Texture2D>>& RoadTextures() {
  static const std::vector<std::shared_ptr<Texture2D>> textures = [] {
    std::vector<std::shared_ptr<Texture2D>> out;
    for (int i = 0; i < static_cast<int>(kRoadTheme.size()); ++i) out.push_back(MakeLaneTexture(i));
    return out;
  }();
  return textures;
}

Color MultiplierColor(int multiplier) {
  static constexpr std::array<Color, 9> kColors{{{0.15f, 0.45f, 0.95f},
                                                 {0.10f, 0.70f, 0.35f},
                                                 {0.95f, 0.80f, 0.10f},
                                                 {0.98f, 0.55f, 0.10f},
                                                 {0.90f, 0.15f, 0.15f},
                                                 {0.90f, 0.20f, 0.65f},
                                                 {0.55f, 0.25f, 0.90f},
                                                 {0.10f, 0.80f, 0.85f},
                                                 {1.00f, 0.84f, 0.30f}}};
  // The colours start at a multiplier of 2, and anything lower takes the first one too. Past 10
  // they start over: 11 gives 9 % 9 = 0, the blue of x2.
  const int i = std::max(0, multiplier - 2) % static_cast<int>(kColors.size());
  return kColors[static_cast<size_t>(i)];
}

std::shared_ptr<Texture2D> MultiplierTexture(int multiplier, float widthOverDepth) {
  // Glyph 10 is the x, so 3 becomes {10, 3}. The table has no minus sign, so the multiplier must
  // not be negative.
  std::vector<int> glyphs{10};
  for (char c : std::to_string(multiplier)) glyphs.push_back(c - '0');
  const int scale = 4, gap = 1;
  // Each glyph takes 5 columns and a gap, less the gap after the last: "x3" is 2 * 6 - 1 = 11
  // columns, or 44 pixels at scale 4. The texture is then at least 52 pixels wide, however narrow
  // the line.
  const int textW = static_cast<int>(glyphs.size()) * (5 + gap) - gap;
  // Square pixels on the road, however wide the line.
  const int h = 32, w = std::max(textW * scale + 8, static_cast<int>(static_cast<float>(h) * widthOverDepth));
  // Every race scene paints the same few: each is painted once and shared.
  static std::map<std::pair<int, int>, std::shared_ptr<Texture2D>> painted;
  // Keyed by the final pixel width, so ratios that round down to the same width share a texture.
  // The lookup inserts an empty entry when there is none, and the reference stays valid until the
  // finished texture is stored through it.
  std::shared_ptr<Texture2D>& kept = painted[{multiplier, w}];
  if (kept) return kept;
  const int left = (w - textW * scale) / 2, bottom = (h - 7 * scale) / 2;
  const Color band = MultiplierColor(multiplier);
  auto t = std::make_shared<Texture2D>(w, h, "Textures/Multiplier" + std::to_string(multiplier));
  t->smooth = false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color c = band;
      // Texture rows count from the bottom and glyph rows from the top, hence the flip: y = 29
      // gives glyph row 0 and y = 2 gives row 6.
      const int gx = (x - left) / scale, gy = (h - 1 - y - bottom) / scale;
      // Integer division rounds towards zero, so pixels just left of or just above the text would
      // also land in column or row 0. The tests on x and y themselves keep them out.
      if (x >= left && gx < textW && y < h - bottom && gy >= 0 && gy < 7) {
        // Column 5 of each six-wide cell is the gap and keeps the band's colour; it must be
        // skipped because the glyph strings have only five columns.
        const int glyph = gx / (5 + gap), col = gx % (5 + gap);
        if (col < 5 &&
            kGlyphs[static_cast<size_t>(glyphs[static_cast<size_t>(glyph)])][static_cast<size_t>(gy)][col] == '1')
          c = Color::White();
      }
      t->SetPixel(x, y, c);
    }
  kept = t;
  return t;
}

std::shared_ptr<Material> PropMaterial(Color color) {
  static std::vector<std::pair<Color, std::shared_ptr<Material>>> made;
  // Colours must match exactly to share a material; a slightly different shade adds another entry,
  // which is kept for the rest of the run.
  for (auto& [c, m] : made)
    if (c == color) return m;
  auto m = std::make_shared<Material>(ShaderKind::Lit, color);
  m->SetFloat("_Outline", 0.3f);
  made.emplace_back(color, m);
  return m;
}

std::shared_ptr<Material> GlowMaterial(Color color) {
  // Kept apart from the lit materials, so one colour can exist in both kinds.
  static std::vector<std::pair<Color, std::shared_ptr<Material>>> made;
  for (auto& [c, m] : made)
    if (c == color) return m;
  auto m = std::make_shared<Material>(ShaderKind::Emissive, color);
  made.emplace_back(color, m);
  return m;
}

void AddPropBox(const std::string& name, Transform& parent, Vector3 local, Vector3 size,
                std::shared_ptr<Material> material) {
  // One unit box scaled to size: props of a kind then draw in one call.
  static const std::shared_ptr<Mesh> box = Mesh::Box();
  GameObject* go = GameObject::Create(name, &parent);
  // The position is the box's centre: a 7 m pole placed at y = 3.5 stands on 0.
  go->transform().localPosition = local;
  go->transform().localScale = size;
  AddMesh(*go, box, std::move(material));
}

// The spacing must be above zero or the loop never ends; no post stands at toZ itself. The sign of
// x decides which way an arm points, so the left row has to lie at negative x and the right row at
// positive x for both to reach inwards.
void AddLampPosts(Transform& parent, float left, float right, float fromZ, float toZ, float spacing,
                  Color poleColor, Color lampColor) {
  const auto pole = PropMaterial(poleColor);
  const auto lamp = GlowMaterial(lampColor);
  // The right-hand posts stand beyond the chase camera, which rides 7 m to the car's right.
  for (float z = fromZ; z < toZ; z += spacing) {
    for (float x : {right + 8.0f, left - 3.0f}) {
      AddPropBox("Pole", parent, {x, 3.5f, z}, {0.25f, 7.0f, 0.25f}, pole);
      AddPropBox("Lamp", parent, {x < 0.0f ? x + 0.8f : x - 0.8f, 6.9f, z}, {1.6f, 0.2f, 0.5f}, lamp);
    }
  }
}

// Mixes the inputs in unsigned arithmetic, where overflow wraps by definition, so negative inputs
// work and equal inputs give equal results. The low 16 bits are divided by 65535, so both 0 and 1
// can come out.
float Hash01(int a, int b, int salt) {
  uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u +
               static_cast<uint32_t>(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

}  // namespace rl::game
