// Material: a shader kind and named properties ("_Color", "_MainTex", "_Outline", ...), shared by
// the renderers that use it; a renderer's own copy comes from Renderer::material().
#pragma once

#include "platform/render/texture.h"
#include "platform/scene/math.h"

#include <map>
#include <memory>
#include <string>

namespace rl {

/// How a material is lit: Lit takes the sun and fog, Unlit only fog, Emissive glows (no light, no
/// fog), Sky paints the background gradient ("_TopColor", "_HorizonColor", "_BottomColor").
enum class ShaderKind { Lit, Unlit, Emissive, Sky };

class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Lit, Color color = Color::White(), std::string name = "");

  std::string name;
  ShaderKind shader;
  /// Tiling and offset of "_MainTex" (a scrolling road moves the offset).
  Vector2 mainTextureScale{1.0f, 1.0f};
  Vector2 mainTextureOffset{0.0f, 0.0f};
  /// Emissive brightness multiplier (Emissive materials).
  float emission = 1.0f;

  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }

  void SetColor(const std::string& property, Color c) { colors_[property] = c; }
  /// White when the property was never set.
  Color GetColor(const std::string& property) const;
  void SetFloat(const std::string& property, float v) { floats_[property] = v; }
  /// 0 when the property was never set ("_Outline" is the edge darkening, 0..1).
  float GetFloat(const std::string& property) const;
  void SetTexture(const std::string& property, std::shared_ptr<Texture2D> t) { textures_[property] = std::move(t); }
  std::shared_ptr<Texture2D> GetTexture(const std::string& property) const;
  bool HasProperty(const std::string& property) const;

  /// Drawn blended after the opaque world (colour alpha below 1, or asked for).
  bool transparent() const { return forceTransparent || color().a < 0.999f; }
  bool forceTransparent = false;

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

}  // namespace rl
