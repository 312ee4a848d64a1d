#include "platform/render/car_model.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/transform.h"

namespace rl {

namespace {
std::shared_ptr<Material> Paint(ShaderKind kind, Color c, float outline = 0.35f) {
  auto m = std::make_shared<Material>(kind, c);
  m->SetFloat("_Outline", outline);
  return m;
}

GameObject* Part(const std::string& name, Transform& parent, Vector3 at, std::shared_ptr<Mesh> mesh,
                 std::vector<std::shared_ptr<Material>> materials) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().localPosition = at;
  MeshRenderer* r = AddMesh(*go, std::move(mesh), materials[0]);
  r->sharedMaterials = std::move(materials);
  return go;
}
}  // namespace

GameObject* BuildCarModel(const CarModelDef& def, const std::string& name, Transform* parent) {
  GameObject* root = GameObject::Create(name, parent);
  Transform& t = root->transform();
  const float len = def.length, w = def.width, r = def.wheelRadius;
  const float bodyH = 0.55f, bodyY = r + 0.1f + bodyH * 0.5f;

  // The body with its stripe as a second sub-mesh, so the stripe takes the second material.
  auto body = Mesh::Box({w, bodyH, len});
  body->AppendSubMesh(*Mesh::Box({w * 0.22f, 0.02f, len * 1.001f}), {0.0f, bodyH * 0.5f + 0.005f, 0.0f});
  Part("Body", t, {0.0f, bodyY, 0.0f}, body,
       {Paint(ShaderKind::Lit, def.bodyColor), Paint(ShaderKind::Lit, def.stripeColor, 0.0f)});

  const float cabinH = 0.45f;
  Part("Cabin", t, {0.0f, bodyY + bodyH * 0.5f + cabinH * 0.5f, -len * 0.08f},
       Mesh::Wedge({w * 0.82f, cabinH, len * 0.45f}, cabinH * 0.55f),
       {Paint(ShaderKind::Lit, {0.2f, 0.28f, 0.36f, 1.0f}, 0.5f)});

  static const std::shared_ptr<Mesh> wheel = Mesh::Cylinder(1.0f, 1.0f, 20);
  auto tyre = Paint(ShaderKind::Lit, {0.07f, 0.07f, 0.08f, 1.0f}, 0.6f);
  const float wx = w * 0.5f - 0.1f, wz = len * 0.32f;
  const std::pair<const char*, Vector3> wheels[] = {
      {"Wheel FL", {-wx, r, wz}}, {"Wheel FR", {wx, r, wz}}, {"Wheel RL", {-wx, r, -wz}}, {"Wheel RR", {wx, r, -wz}}};
  for (const auto& [wheelName, at] : wheels) {
    GameObject* go = Part(wheelName, t, at, wheel, {tyre});
    go->transform().localScale = {0.28f, r, r};
  }

  if (def.spoiler) {
    auto wing = Paint(ShaderKind::Lit, def.bodyColor);
    GameObject* s = Part("Spoiler", t, {0.0f, bodyY + bodyH * 0.5f + 0.25f, -len * 0.5f + 0.2f},
                         Mesh::Box({w * 0.92f, 0.06f, 0.35f}), {wing});
    for (float x : {-w * 0.3f, w * 0.3f})
      Part("Post", s->transform(), {x, -0.13f, 0.0f}, Mesh::Box({0.06f, 0.22f, 0.12f}), {wing});
  }

  auto backLight = Paint(ShaderKind::Emissive, {1.0f, 0.08f, 0.05f, 1.0f}, 0.0f);
  backLight->emission = 1.4f;
  for (auto [lightName, x] : {std::pair{"Back Light L", -w * 0.32f}, std::pair{"Back Light R", w * 0.32f}})
    Part(lightName, t, {x, bodyY + 0.08f, -len * 0.5f - 0.01f}, Mesh::Box({0.36f, 0.12f, 0.04f}), {backLight});
  auto glow = Paint(ShaderKind::Emissive, {1.0f, 0.55f, 0.15f, 1.0f}, 0.0f);
  Part("Exhaust", t, {w * 0.25f, r + 0.08f, -len * 0.5f - 0.03f}, Mesh::Box({0.14f, 0.14f, 0.06f}), {glow});
  return root;
}

}  // namespace rl
