/*
 * Paints each player car as a flat side view, computed pixel by pixel from distances to polygon
 * outlines. RegisterCarPictures puts a sized sprite and a texture loader under each name; the
 * loader builds a Picture, which turns the model's side profile into outlines in pixels, then asks
 * it for the colour of every pixel. Picture::At layers the parts back to front, so the order of
 * its steps decides what hides what.
 */
#include "game/results/car_pictures.h"

#include "game/core/game_manager.h"
#include "game/vehicle/car_looks.h"
#include "platform/render/car_model.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/texture.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace rl::game {

namespace {

using paint::Disc;
using paint::Over;
using paint::RoundedRect;

constexpr int kWidth = 512, kHeight = 256;
/// Pixels per metre, the same for every car so their sizes compare on the tiles.
constexpr float kScale = 96.0f;
/// The ground's height in the picture, pixels from the centre (y up).
constexpr float kGround = -84.0f;

// The cap at 1 matters because the panel light goes above 1 near the roof, up to 1.2.
Color Shaded(Color c, float k) {
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

/// A polygon of the side view in pixels, with its bounds to skip the pixels far from it.
struct Outline {
  std::vector<Vector2> points;
  // The bounds start inverted, so the first point added sets both corners.
  Vector2 lo{1e9f}, hi{-1e9f};

  // Takes metres along the car and above the ground: z 1 and height 0.5 become x -96 and y -36.
  void Add(float z, float heightM) {
    // The car faces left: its nose at negative x.
    const Vector2 p(-z * kScale, kGround + heightM * kScale);
    points.push_back(p);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  /// Signed distance in pixels (negative inside); far away when clearly outside the bounds.
  float Distance(float x, float y) const {
    // The margin of 3 pixels is wider than the soft edge, so the shortcut cuts nothing visible.
    // Fewer than three points enclose no area, so a part without an outline simply paints nothing.
    if (points.size() < 3 || x < lo.x - 3 || x > hi.x + 3 || y < lo.y - 3 || y > hi.y + 3) return 1e9f;
    return paint::PolygonDistance(x, y, points);
  }
  // Gives a one-pixel soft edge: 0.5 on the outline itself, 1 from half a pixel inside, 0 from
  // half a pixel outside.
  float Coverage(float x, float y) const { return std::clamp(0.5f - Distance(x, y), 0.0f, 1.0f); }
};

/// The car's side view drawn from the profile its 3D model is built from.
struct Picture {
  CarModelDef look;
  CarSideProfile profile;
  Outline body, flank, glass, roof;
  std::vector<Outline> wing, scoops, intakes;
  float roofTop = 1.0f, sill = 0.3f;

  explicit Picture(const CarModelDef& def) : look(def), profile(SideProfile(def)) {
    const auto& sections = profile.body;
    // The upper edge is added in section order and the underside in reverse, so the points run
    // once round the body. Adding both in the same order would make the polygon cross itself; the
    // flank and glass follow the same pattern.
    for (const auto& s : sections) body.Add(s.z, std::max(s.fender, s.crown));
    for (auto it = sections.rbegin(); it != sections.rend(); ++it) body.Add(it->z, it->bottom);
    if (look.stripe == CarStripe::Flank) {
      // The stripe takes 40 percent of the rise from shoulder to fender, at most 7 cm: a rise of
      // 0.1 m gives 4 cm, a rise of 0.3 m gives 7 cm.
      for (const auto& s : sections) flank.Add(s.z, s.shoulder + std::min(0.07f, (s.fender - s.shoulder) * 0.4f));
      for (auto it = sections.rbegin(); it != sections.rend(); ++it) flank.Add(it->z, it->shoulder);
    }
    for (const auto& s : profile.cabin) glass.Add(s.z, s.crown);
    for (auto it = profile.cabin.rbegin(); it != profile.cabin.rend(); ++it) glass.Add(it->z, it->bottom);
    // The roof is a slab 6 cm thick that reaches 3 cm past the cabin roof at both ends and dips 1
    // cm below its height, so no gap shows against the glass.
    const float y = look.roofHeight;
    for (auto [z, h] : {std::pair{profile.roofBack - 0.03f, y - 0.01f},
                        {profile.roofBack - 0.03f, y + 0.05f},
                        {profile.roofFront + 0.03f, y + 0.05f},
                        {profile.roofFront + 0.03f, y - 0.01f}})
      roof.Add(z, h);
    auto outlines = [](const std::vector<CarSideProfile::Part>& parts) {
      std::vector<Outline> out;
      for (const auto& part : parts) {
        Outline o;
        for (const Vector2& p : part.outline) o.Add(p.x, p.y);
        out.push_back(o);
      }
      return out;
    };
    wing = outlines(profile.wing);
    scoops = outlines(profile.scoops);
    intakes = outlines(profile.intakes);
    roofTop = y;
    sill = look.sillHeight;
  }

  /// A painted panel: lighter towards the top, its edge darkened as the model's outlines are.
  Color Panel(Color c, Color paintColor, float x, float y, const Outline& o, float light) const {
    const float d = o.Distance(x, y);
    if (d > 1.0f) return c;
    // Goes from 0 at 2.5 pixels inside the outline to 1 at 1.5 pixels inside, so the rim gets the
    // full 35 percent darkening and the middle none.
    const float edge = std::clamp(2.5f + d, 0.0f, 1.0f);
    return Over(c, Shaded(paintColor, light * (1.0f - 0.35f * edge)), std::clamp(0.5f - d, 0.0f, 1.0f));
  }

  Color At(float x, float y) const {
    const float h = (y - kGround) / kScale;
    // Light runs from 0.75 at the sill to 1.2 at the roof, 0.975 halfway. The floor of 0.1 keeps
    // the division finite if the roof is not above the sill.
    const float light = 0.75f + 0.45f * std::clamp((h - sill) / std::max(0.1f, roofTop - sill), 0.0f, 1.0f);
    // Multiplying the height by 3 flattens the ground shadow to a third; its centre lies 4 pixels
    // below the ground line.
    Color c = Over(Color::Clear(), {0.0f, 0.0f, 0.0f, 0.35f},
                   RoundedRect(x, (y - kGround + 4.0f) * 3.0f, look.length * kScale * 0.5f, 24.0f, 24.0f));
    const float r = look.wheelRadius * kScale, R = profile.archRadius * kScale;
    // Outlines are mirrored to x = -z, so adding wz * kScale gives the distance from the wheel's
    // centre. The dark arches go in before the body, which covers whatever part of them it
    // overlaps.
    for (float wz : profile.wheelZ)
      c = Over(c, {0.06f, 0.06f, 0.07f, 1.0f}, Disc(x + wz * kScale, y - (kGround + r + R * 0.2f), R * 0.95f));
    for (const Outline& w : wing) c = Panel(c, look.bodyColor, x, y, w, light * 0.85f);
    c = Panel(c, look.bodyColor, x, y, body, light);
    // Multiplying by the body's coverage clips the stripe, so its soft edge cannot spill outside
    // the car.
    if (!flank.points.empty()) c = Over(c, look.stripeColor, flank.Coverage(x, y) * body.Coverage(x, y));
    for (const Outline& s : scoops) c = Panel(c, look.bodyColor, x, y, s, light * 0.8f);
    for (const Outline& s : intakes) c = Panel(c, {0.06f, 0.06f, 0.07f, 1.0f}, x, y, s, 1.0f);
    c = Panel(c, {0.45f, 0.62f, 0.8f, 1.0f}, x, y, glass, 1.0f);
    c = Over(c, Color::White().WithAlpha(0.3f),
             glass.Coverage(x + 14.0f, y + 10.0f) * glass.Coverage(x, y) * (1.0f - glass.Coverage(x + 4.0f, y + 3.0f)));
    c = Panel(c, look.bodyColor, x, y, roof, light);
    // Lights: white at the nose, red at the tail.
    const Vector2 head(-profile.headLight.x * kScale, kGround + profile.headLight.y * kScale);
    const Vector2 back(-profile.backLight.x * kScale, kGround + profile.backLight.y * kScale);
    // Both lamps are shifted 3 pixels towards the middle of the car, which is why the two offsets
    // have opposite signs.
    c = Over(c, {1.0f, 0.95f, 0.75f, 1.0f}, RoundedRect(x - head.x - 3.0f, y - head.y, 5.0f, 5.0f, 2.0f));
    c = Over(c, {0.95f, 0.12f, 0.10f, 1.0f}, RoundedRect(x - back.x + 3.0f, y - back.y, 5.0f, 6.0f, 2.0f));
    for (float wz : profile.wheelZ) c = Wheel(c, x + wz * kScale, y - (kGround + r), r);
    return c;
  }

  /// A wheel at (dx, dy) from its centre: the tyre, the dark dish, the spokes and hub in rim paint.
  Color Wheel(Color c, float dx, float dy, float r) const {
    c = Over(c, {0.05f, 0.05f, 0.06f, 1.0f}, Disc(dx, dy, r));
    c = Over(c, {0.22f, 0.22f, 0.25f, 1.0f}, Disc(dx, dy, r * 0.64f));
    // At least one spoke, so the angle step below never divides by zero.
    const int spokes = std::max(1, look.rimSpokes);
    for (int spoke = 0; spoke < spokes; ++spoke) {
      const float a = static_cast<float>(spoke) * 2.0f * Mathf::PI / static_cast<float>(spokes) + 0.3f;
      // Turns the pixel into the spoke's own axes. Requiring a positive distance along it keeps
      // one arm; without that each spoke would also show on the far side of the hub.
      const float along = dx * std::cos(a) + dy * std::sin(a), across = -dx * std::sin(a) + dy * std::cos(a);
      if (along > 0.0f && along < r * 0.62f)
        c = Over(c, look.rimColor, std::clamp(r * (spokes > 6 ? 0.05f : 0.08f) - std::fabs(across), 0.0f, 1.0f));
    }
    // Painted after the spokes so the ring covers their outer ends at 0.62 of the radius and the
    // dish's edge at 0.64.
    c = Over(c, Shaded(look.rimColor, 0.85f), paint::Ring(dx, dy, r * 0.58f, r * 0.66f));
    return Over(c, look.rimColor, Disc(dx, dy, r * 0.14f));
  }
};

}  // namespace

void RegisterCarPictures() {
  for (int car = 0; car < kCarCount; ++car) {
    const std::string name = "BossSprites/Boss" + std::to_string(car);
    // A name that already has a sprite is left alone, so calling this again changes nothing.
    if (Resources::Has<Sprite>(name)) continue;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->sizePx = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    Resources::Register<Sprite>(name, sprite);
    // Name and car are captured by value because the loader can run after this loop has ended.
    Resources::RegisterLoader<Texture2D>(name, [name, car] {
      const Picture picture(PlayerCarLook(car));
      auto texture = std::make_shared<Texture2D>(kWidth, kHeight, name);
      // Fill's 0 to 1 coordinates become pixels from the centre: u 0.75 is x 128, v 0.5 is y 0.
      texture->Fill([&](float u, float v) {
        return picture.At((u - 0.5f) * static_cast<float>(kWidth), (v - 0.5f) * static_cast<float>(kHeight));
      });
      return texture;
    });
  }
}

}  // namespace rl::game
