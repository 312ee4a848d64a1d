/*
 * Stores a material's properties in one map per type and answers lookups of unset names with a
 * fallback value.
 */
#include "platform/render/material.h"

namespace rl {

Material::Material(ShaderKind shader_, Color color, std::string name_) : name(std::move(name_)), shader(shader_) {
  SetColor("_Color", color);
}

Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::White() : it->second;
}

float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& property) const {
  // Using find rather than operator[] adds no entry, so reading a property never makes HasProperty
  // true. A texture explicitly set to null does count as present.
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(const std::string& property) const {
  return colors_.count(property) || floats_.count(property) || textures_.count(property);
}

}  // namespace rl
