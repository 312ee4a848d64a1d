// MeshFilter holds the shape, MeshRenderer the materials it is drawn with (one per sub-mesh;
// boss cars use several).
#pragma once

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

#include <memory>
#include <vector>

namespace rl {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;
};

class Renderer : public Component {
 public:
  /// Materials shared with other renderers: changing one changes them all.
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  /// Hidden renderers keep their state and draw nothing.
  bool forceRenderingOff = false;

  std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  /// This renderer's own copy of its first material, made on first use (as the common engine
  /// does), so a colour change touches this renderer only.
  Material* material();
};

class MeshRenderer : public Renderer {
 public:
  void OnEnable() override;
  void OnDisable() override;
  ~MeshRenderer() override;

  /// Every enabled mesh renderer, in the order they were enabled.
  static const std::vector<MeshRenderer*>& all() { return Registry(); }

 private:
  static std::vector<MeshRenderer*>& Registry();
  bool ownsMaterial_ = false;
  friend class Renderer;
};

/// Adds a MeshFilter and a MeshRenderer for `mesh` drawn with `material` to `object`.
MeshRenderer* AddMesh(GameObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

}  // namespace rl
