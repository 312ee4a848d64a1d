/*
 * Tracks enabled mesh renderers and gives a renderer a private material on demand. The
 * ownsMaterial_ flag records whether slot 0 already holds that private copy.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/scene/game_object.h"

#include <algorithm>

namespace rl {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty()) {
    sharedMaterials.push_back(std::move(m));
  } else {
    sharedMaterials[0] = std::move(m);
  }
  // The new material may be shared with others, so the next material() call must clone again
  // rather than edit it in place.
  if (auto* mr = dynamic_cast<MeshRenderer*>(this)) mr->ownsMaterial_ = false;
}

Material* Renderer::material() {
  auto* mr = dynamic_cast<MeshRenderer*>(this);
  if (sharedMaterials.empty()) {
    sharedMaterials.push_back(std::make_shared<Material>());
    if (mr) mr->ownsMaterial_ = true;
  } else if (mr && !mr->ownsMaterial_) {
    // The clone replaces only slot 0, and its texture entries still point to the same textures.
    // Later calls return this same copy, so earlier edits persist.
    sharedMaterials[0] = std::make_shared<Material>(*sharedMaterials[0]);
    mr->ownsMaterial_ = true;
  }
  return sharedMaterials[0].get();
}

std::vector<MeshRenderer*>& MeshRenderer::Registry() {
  static std::vector<MeshRenderer*> renderers;
  return renderers;
}

void MeshRenderer::OnEnable() {
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void MeshRenderer::OnDisable() {
  std::erase(Registry(), this);
}

MeshRenderer::~MeshRenderer() {
  std::erase(Registry(), this);
}

MeshRenderer* AddMesh(GameObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  object.AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  auto* r = object.AddComponent<MeshRenderer>();
  r->sharedMaterials = {std::move(material)};
  return r;
}

}  // namespace rl
