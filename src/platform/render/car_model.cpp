/*
 * Builds a car as a tree of mesh parts from a table of dimensions, colours and options.
 * SideProfile does the pure geometry: cross-sections from tail to nose, plus outlines for wing,
 * scoops and intakes. BuildCarModel then lofts the sections into body and cabin, extrudes the
 * outlines and adds roof, wheels and lights. The car is centred on z = 0 with the tail at negative
 * z, x runs across and y up; an outline point holds z in its x field. The unit meshes for boxes,
 * wheels and rims are shared by all cars, while materials are made anew for each.
 */
#include "platform/render/car_model.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

/// A height along the car: (place 0..1 from the tail, metres), read between keys in a straight line.
struct Key {
  float t, y;
};

// Needs at least one key, in ascending order of t; places outside the keys take the nearest end's
// height. With keys (0, 0.32) and (0.05, 0.2), t = 0.025 is halfway and gives 0.26.
float Along(const std::vector<Key>& keys, float t) {
  if (t <= keys.front().t) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].t) {
      const float span = keys[i].t - keys[i - 1].t;
      const float s = span > 0.0f ? (t - keys[i - 1].t) / span : 1.0f;
      return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * s;
    }
  return keys.back().y;
}

/// A quadrilateral from its back-lower corner round: (z, y) points.
CarSideProfile::Part Across(std::vector<Vector2> outline, float x0, float x1, bool mirrored) {
  return {std::move(outline), x0, x1, mirrored};
}

}  // namespace

// Heights are in metres and places along the car are fractions of its length. The definition
// should keep rear glass foot, roof and cowl in order from tail to nose, because Along depends on
// sorted keys.
CarSideProfile SideProfile(const CarModelDef& d) {
  CarSideProfile p;
  const float L = d.length, half = L * 0.5f, hw = d.width * 0.5f, r = d.wheelRadius;
  // Without a wheel base, 64% of the length is used: a 4.5 m car gets 2.88 m. In wheelZ the rear
  // axle comes first, then the front.
  const float base = d.wheelBase > 0.0f ? d.wheelBase : L * 0.64f;
  p.wheelZ = {-base * 0.5f, base * 0.5f};
  p.archRadius = r + 0.07f;
  const float R = p.archRadius;
  // Z turns a fraction into a position and T is its inverse: for a 4 m car Z(0.25) is -1 and T(-1)
  // is 0.25.
  auto Z = [&](float t) { return -half + t * L; };
  auto T = [&](float z) { return (z + half) / L; };

  // std::clamp needs its bounds in order, so roofBack must be at least 0.02.
  const float rgf = std::clamp(d.rearGlassFoot, 0.02f, d.roofBack);
  // The second key is held at half of rgf or less, so it stays before the glass foot: with rgf =
  // 0.04 it lies at 0.02.
  const std::vector<Key> crown = {{0.0f, d.tailHeight},  {std::min(0.05f, rgf * 0.5f), d.deckHeight},
                                  {rgf, d.deckHeight},   {d.cowl, d.bonnetHeight},
                                  {0.95f, d.noseHeight}, {1.0f, d.noseHeight - 0.1f}};
  const std::vector<Key> sill = {
      {0.0f, d.sillHeight + 0.12f}, {0.05f, d.sillHeight}, {0.95f, d.sillHeight}, {1.0f, d.sillHeight + 0.14f}};
  // The arch's rim above the wheel centre at z, when z is over a wheel.
  auto arch = [&](float z) {
    // -1 stands for no wheel here and is low enough to lose in the max that sets the section's
    // bottom.
    float top = -1.0f;
    for (float wz : p.wheelZ) {
      const float dz = z - wz;
      if (std::fabs(dz) < R * 0.995f) top = std::max(top, r + std::sqrt(R * R - dz * dz));
    }
    return top;
  };

  // Sections are placed where the height lines bend and at nine places over each wheel. These
  // crowd towards the arch ends, where the circle is steepest: with R = 0.4 the rim is already
  // 0.112 above the wheel centre at 0.96 R.
  std::vector<float> ts = {0.0f, 0.02f, 0.05f, rgf, d.cowl, 0.95f, 0.98f, 1.0f};
  for (float wz : p.wheelZ)
    for (float k : {-1.0f, -0.96f, -0.7f, -0.35f, 0.0f, 0.35f, 0.7f, 0.96f, 1.0f}) ts.push_back(T(wz + k * R));
  std::sort(ts.begin(), ts.end());
  for (float t : ts) {
    // Places beyond the car's ends are dropped, as are those less than 4 mm past the last kept
    // section, which would give sliver faces.
    if (t < 0.0f || t > 1.0f || (!p.body.empty() && Z(t) - p.body.back().z < 0.004f)) continue;
    const float z = Z(t);
    CarSideProfile::Section s;
    s.z = z;
    // Over a wheel the lower edge rises to the arch's rim; elsewhere it follows the sill.
    s.bottom = std::max(Along(sill, t), arch(z));
    // The 0.1 minimum is exactly the sum of the shoulder's two margins below, 0.04 and 0.06.
    // Reducing it could put the clamp's bounds in the wrong order.
    s.crown = std::max(Along(crown, t), s.bottom + 0.1f);
    s.fender = std::max(s.crown, arch(z) + 0.09f);
    // The shoulder lies 55% of the way from sill to crown: 0.2 and 0.8 give 0.53, before the
    // clamp.
    s.shoulder = std::clamp(d.sillHeight + 0.55f * (s.crown - d.sillHeight), s.bottom + 0.04f, s.fender - 0.06f);
    p.body.push_back(s);
  }
  // The cabin stands on the crown, its ends thin edges where the glass meets the body.
  for (auto [t, roof] : {std::pair{rgf, false}, {d.roofBack, true}, {d.roofFront, true}, {d.cowl, false}}) {
    // The belt is 2 cm under the crown, so the cabin's lower edge is sunk into the body and leaves
    // no gap. At the two glass feet the top is 1 cm above the belt, still below the crown.
    const float belt = Along(crown, t) - 0.02f;
    p.cabin.push_back({Z(t), belt, belt, belt, roof ? d.roofHeight : belt + 0.01f});
  }
  p.roofBack = Z(d.roofBack);
  p.roofFront = Z(d.roofFront);

  const float deckAt = Along(crown, 0.06f);
  const float tail = Z(0.0f);
  switch (d.wing) {
    case CarWing::None:
      break;
    case CarWing::Lip:
      // A wedge 2 cm deep in the deck, whose rear edge overhangs the tail by 3 cm and rises 12 cm.
      p.wing.push_back(Across({{tail + 0.02f, deckAt - 0.02f},
                               {tail + 0.34f, deckAt - 0.02f},
                               {tail + 0.34f, deckAt + 0.01f},
                               {tail - 0.03f, deckAt + 0.12f}},
                              -hw * 0.9f, hw * 0.9f, false));
      break;
    case CarWing::Wing:
    case CarWing::Tall: {
      const bool tall = d.wing == CarWing::Tall;
      const float z = tail + (tall ? 0.28f : 0.24f), y = deckAt + (tall ? 0.46f : 0.26f);
      const float chord = tall ? 0.24f : 0.19f;
      p.wing.push_back(
          Across({{z - chord, y - 0.02f}, {z + chord, y - 0.06f}, {z + chord, y - 0.02f}, {z - chord, y + 0.05f}},
                 -hw * 0.94f, hw * 0.94f, false));
      // The stand is described for the right side only; the mirrored flag makes AddParts build the
      // left one. Its foot is sunk 2 cm into the deck and its top ends inside the blade's height.
      p.wing.push_back(Across(
          {{z - 0.06f, deckAt - 0.02f}, {z + 0.06f, deckAt - 0.02f}, {z + 0.04f, y - 0.03f}, {z - 0.04f, y - 0.02f}},
          hw * 0.5f, hw * 0.56f, true));
      if (tall)
        p.wing.push_back(Across({{z - chord - 0.04f, y - 0.14f},
                                 {z + chord + 0.02f, y - 0.16f},
                                 {z + chord + 0.02f, y + 0.04f},
                                 {z - chord - 0.04f, y + 0.1f}},
                                hw * 0.94f, hw * 0.98f, true));
      break;
    }
  }
  if (d.bonnetScoop) {
    // The scoop's front end is capped at 0.9 of the length so that it stays off the nose when the
    // cowl is far forward. Its underside lies 3 cm below the bonnet line.
    const float tb = d.cowl + 0.04f, tf = std::min(0.9f, d.cowl + 0.2f);
    const float zb = Z(tb), zf = Z(tf), cb = Along(crown, tb), cf = Along(crown, tf);
    p.scoops.push_back(
        Across({{zf, cf - 0.03f}, {zb, cb - 0.03f}, {zb, cb + 0.12f}, {zf - 0.08f, cf + 0.03f}}, -0.24f, 0.24f, false));
  }
  if (d.sideIntakes) {
    // The intake starts 6 cm ahead of the rear arch. It reaches from 1 cm inside the car's side to
    // 1.5 cm outside, so it shows without lying in the same plane as the body.
    const float zb = p.wheelZ[0] + R + 0.06f, zf = zb + 0.55f;
    const float y0 = Along(sill, 0.5f) + 0.12f, y1 = y0 + 0.2f;
    p.intakes.push_back(
        Across({{zb, y0}, {zf, y0 + 0.06f}, {zf - 0.16f, y1}, {zb, y1}}, hw - 0.01f, hw + 0.015f, true));
  }
  // Both lights are (z, y) pairs like the outline points.
  p.headLight = {Z(1.0f), d.noseHeight - 0.1f};
  p.backLight = {tail, d.tailHeight - 0.1f};
  return p;
}

namespace {

std::shared_ptr<Material> Paint(ShaderKind kind, Color c, float outline = 0.35f) {
  auto m = std::make_shared<Material>(kind, c);
  m->SetFloat("_Outline", outline);
  return m;
}

// `materials` needs at least one entry, and its order matters: entry n paints sub-mesh n.
GameObject* Part(const std::string& name, Transform& parent, Vector3 at, std::shared_ptr<Mesh> mesh,
                 std::vector<std::shared_ptr<Material>> materials) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().localPosition = at;
  // AddMesh takes just the first material, so the full list is set afterwards.
  MeshRenderer* r = AddMesh(*go, std::move(mesh), materials[0]);
  r->sharedMaterials = std::move(materials);
  return go;
}

/// A box part: one unit box scaled to `size`, so the boxes of every car draw together.
GameObject* BoxPart(const std::string& name, Transform& parent, Vector3 at, Vector3 size,
                    std::shared_ptr<Material> material) {
  static const std::shared_ptr<Mesh> box = Mesh::Box();
  GameObject* go = Part(name, parent, at, box, {std::move(material)});
  go->transform().localScale = size;
  return go;
}

/// Sub-mesh of each body ring edge: the flank line's two edges and the crown's one take the
/// stripe when the car wears that stripe.
std::vector<int> BodyEdges(CarStripe stripe) {
  // The body ring has ten points and so ten edges: edges 1 and 7 join shoulder and flank on the
  // two sides, and edge 4 crosses the centre line between the crown points. A point added to the
  // ring in BuildCarModel would shift these places.
  const int flank = stripe == CarStripe::Flank ? 1 : 0, crown = stripe == CarStripe::Centre ? 1 : 0;
  return {0, flank, 0, 0, crown, 0, 0, flank, 0, 0};
}

/// A ring from its right half (x, y) at z, mirrored to the left and closed underneath.
std::vector<Vector3> Ring(float z, std::initializer_list<Vector2> right) {
  // Right points go up and left ones come back down, so n points give 2n, and the edge from last
  // to first closes the underside.
  std::vector<Vector3> ring;
  for (const Vector2& p : right) ring.push_back({p.x, p.y, z});
  for (auto it = std::rbegin(right); it != std::rend(right); ++it) ring.push_back({-it->x, it->y, z});
  return ring;
}

std::shared_ptr<Mesh> Extruded(const CarSideProfile::Part& part, float x0, float x1) {
  std::vector<Vector3> a, b;
  for (const Vector2& p : part.outline) {
    // The outline's x is the position along the car, so it becomes the mesh's z.
    a.push_back({x0, p.y, p.x});
    b.push_back({x1, p.y, p.x});
  }
  return Mesh::Loft({a, b});
}

void AddParts(const std::string& name, Transform& parent, const std::vector<CarSideProfile::Part>& parts,
              const std::shared_ptr<Material>& paint) {
  for (const CarSideProfile::Part& part : parts) {
    Part(name, parent, Vector3(0.0f), Extruded(part, part.x0, part.x1), {paint});
    // The bounds are negated and also swapped, so the left copy still runs from lower to higher x
    // and its faces keep their direction: 0.5 to 0.56 becomes -0.56 to -0.5.
    if (part.mirrored) Part(name, parent, Vector3(0.0f), Extruded(part, -part.x1, -part.x0), {paint});
  }
}

/// The rim on a wheel's outer face, in the wheel's unit space (radius 1, width 1): a dark dish,
/// `spokes` spokes and a hub in `rim`.
void AddRim(Transform& wheel, float side, int spokes, const std::shared_ptr<Material>& rim,
            const std::shared_ptr<Material>& dish) {
  // Widths are stepped so that no outer faces coincide: the dish ends at 0.56, the spokes at 0.59
  // and the hub at 0.63 of the wheel's width from its middle.
  static const std::shared_ptr<Mesh> disc = Mesh::Cylinder(1.0f, 1.0f, 16);
  GameObject* d = Part("Rim", wheel, {side * 0.5f, 0.0f, 0.0f}, disc, {dish});
  d->transform().localScale = {0.12f, 0.64f, 0.64f};
  Part("Hub", wheel, {side * 0.58f, 0.0f, 0.0f}, disc, {rim})->transform().localScale = {0.1f, 0.16f, 0.16f};
  for (int k = 0; k < spokes; ++k) {
    // Five spokes stand at 0, 72, 144, 216 and 288 degrees; with none the loop does not run, so
    // nothing is divided by zero.
    const float a = 360.0f * static_cast<float>(k) / static_cast<float>(spokes);
    GameObject* s = GameObject::Create("Spoke", &wheel);
    // The empty node turns about the axle and the bar is offset inside it, so every bar uses the
    // same numbers. It spans 0.09 to 0.59 of the radius, within the dish's 0.64.
    s->transform().localRotation = Euler(a, 0.0f, 0.0f);
    BoxPart("Bar", s->transform(), {side * 0.56f, 0.34f, 0.0f}, {0.06f, 0.5f, 0.14f}, rim);
  }
}

}  // namespace

// Parts hang under the returned root, whose origin is at ground level under the middle of the car.
GameObject* BuildCarModel(const CarModelDef& def, const std::string& name, Transform* parent) {
  GameObject* root = GameObject::Create(name, parent);
  Transform& t = root->transform();
  const CarSideProfile p = SideProfile(def);
  const float hw = def.width * 0.5f, r = def.wheelRadius;
  auto body = Paint(ShaderKind::Lit, def.bodyColor);
  auto stripe = Paint(ShaderKind::Lit, def.stripeColor, 0.0f);
  auto dark = Paint(ShaderKind::Lit, {0.06f, 0.06f, 0.07f, 1.0f}, 0.2f);

  std::vector<std::vector<Vector3>> rings;
  for (const CarSideProfile::Section& s : p.body) {
    // The flank line is at most 7 cm above the shoulder, and less where the fender is close, so it
    // stays below it. The band between the two carries the flank stripe.
    const float flank = s.shoulder + std::min(0.07f, (s.fender - s.shoulder) * 0.4f);
    rings.push_back(Ring(
        s.z,
        {{hw * 0.9f, s.bottom}, {hw, s.shoulder}, {hw * 0.99f, flank}, {hw * 0.82f, s.fender}, {hw * 0.14f, s.crown}}));
  }
  // The stripe material is passed for every car; without a flank or centre stripe all edges use
  // sub-mesh 0.
  Part("Body", t, Vector3(0.0f), Mesh::Loft(rings, BodyEdges(def.stripe)), {body, stripe});

  // Dark wells behind the wheels, so the arches read as openings.
  for (float wz : p.wheelZ)
    BoxPart("Arch", t, {0.0f, r + p.archRadius * 0.45f, wz}, {def.width * 0.8f, p.archRadius, p.archRadius * 1.9f},
            dark);

  rings.clear();
  for (const CarSideProfile::Section& s : p.cabin)
    rings.push_back(Ring(s.z, {{hw * 0.86f, s.bottom}, {hw * def.roofWidth, s.crown}}));
  Part("Cabin", t, Vector3(0.0f), Mesh::Loft(rings), {Paint(ShaderKind::Lit, {0.2f, 0.28f, 0.36f, 1.0f}, 0.5f)});

  // The roof is a separate painted plate, overlapping the cabin top by 3 cm at each end and from 1
  // cm below to 5 cm above it.
  const float roofY = def.roofHeight, rw = hw * def.roofWidth;
  rings.clear();
  for (float z : {p.roofBack - 0.03f, p.roofFront + 0.03f})
    rings.push_back(Ring(z, {{rw + 0.02f, roofY - 0.01f}, {rw - 0.04f, roofY + 0.05f}, {hw * 0.14f, roofY + 0.05f}}));
  // Three points a side make six edges, and edge 2 crosses the middle. Its points use the same
  // 0.14 of the half width as the body's crown, so the centre stripe lines up.
  const int roofStripe = def.stripe == CarStripe::Centre ? 1 : 0;
  Part("Roof", t, Vector3(0.0f), Mesh::Loft(rings, {0, 0, roofStripe, 0, 0, 0}), {body, stripe});

  static const std::shared_ptr<Mesh> wheel = Mesh::Cylinder(1.0f, 1.0f, 20);
  auto tyre = Paint(ShaderKind::Lit, {0.07f, 0.07f, 0.08f, 1.0f}, 0.6f);
  auto rim = Paint(ShaderKind::Lit, def.rimColor, 0.3f);
  auto dish = Paint(ShaderKind::Lit, {0.22f, 0.22f, 0.25f, 1.0f}, 0.2f);
  // With a 0.28 wide wheel, a centre 10 cm inside the body's side leaves the outer face 4 cm
  // outside it.
  const float wx = hw - 0.1f;
  const std::pair<const char*, Vector3> wheels[] = {{"Wheel FL", {-wx, r, p.wheelZ[1]}},
                                                    {"Wheel FR", {wx, r, p.wheelZ[1]}},
                                                    {"Wheel RL", {-wx, r, p.wheelZ[0]}},
                                                    {"Wheel RR", {wx, r, p.wheelZ[0]}}};
  for (const auto& [wheelName, at] : wheels) {
    GameObject* go = Part(wheelName, t, at, wheel, {tyre});
    // The unit cylinder gets its size here, and the rim parts added below inherit it. The centre
    // stands at height r, so the tyre touches y = 0.
    go->transform().localScale = {0.28f, r, r};
    AddRim(go->transform(), at.x < 0.0f ? -1.0f : 1.0f, def.rimSpokes, rim, dish);
  }

  // The Spoiler node is created only when there is a wing, so other cars have no empty node.
  if (!p.wing.empty()) AddParts("Wing", GameObject::Create("Spoiler", &t)->transform(), p.wing, body);
  // The scoop is painted at 80% of the body colour; without scoops the list is empty and no part
  // is made.
  AddParts("Scoop", t, p.scoops,
           Paint(ShaderKind::Lit, {def.bodyColor.r * 0.8f, def.bodyColor.g * 0.8f, def.bodyColor.b * 0.8f, 1.0f}));
  AddParts("Intake", t, p.intakes, dark);

  auto backLight = Paint(ShaderKind::Emissive, {1.0f, 0.08f, 0.05f, 1.0f}, 0.0f);
  backLight->emission = 1.4f;
  for (auto [lightName, x] : {std::pair{"Back Light L", -hw * 0.6f}, std::pair{"Back Light R", hw * 0.6f}})
    BoxPart(lightName, t, {x, p.backLight.y, p.backLight.x - 0.01f}, {0.36f, 0.1f, 0.04f}, backLight);
  auto headLight = Paint(ShaderKind::Emissive, {1.0f, 0.96f, 0.8f, 1.0f}, 0.0f);
  GameObject* heads = GameObject::Create("Head Lights", &t);
  for (float x : {-hw * 0.6f, hw * 0.6f})
    BoxPart("Head Light", heads->transform(), {x, p.headLight.y, p.headLight.x + 0.01f}, {0.34f, 0.08f, 0.04f},
            headLight);
  auto glow = Paint(ShaderKind::Emissive, {1.0f, 0.55f, 0.15f, 1.0f}, 0.0f);
  // The first section is the rearmost, at the tail, because SideProfile always keeps t = 0. Half
  // the box's 6 cm depth is the offset, so its front face meets the tail.
  BoxPart("Exhaust", t, {hw * 0.5f, def.sillHeight + 0.1f, p.body.front().z - 0.03f}, {0.14f, 0.14f, 0.06f}, glow);
  return root;
}

}  // namespace rl
