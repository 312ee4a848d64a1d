// A hidden window with the GL renderer, shared by a suite; each test draws its own small world and
// reads the frame back.
#pragma once

#include "platform/render/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "support/engine_fixture.h"
#include "support/picture_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace rl::testing {

struct Rgb {
  int r, g, b;
  friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  }
};

inline Rgb ToRgb(Color c) {
  return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
          static_cast<int>(c.b * 255.0f + 0.5f)};
}

/// Every channel within `tolerance` of 0..255.
inline ::testing::AssertionResult Near(Rgb found, Rgb want, int tolerance = 12) {
  if (std::abs(found.r - want.r) <= tolerance && std::abs(found.g - want.g) <= tolerance &&
      std::abs(found.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "found " << found << ", want " << want << " ± " << tolerance;
}

/// Pixels of the picture that pass `test`.
inline int CountPixels(const PixelBuffer& p, const std::function<bool(Rgb)>& test) {
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* c = p.At(x, y);
      n += test({c[0], c[1], c[2]}) ? 1 : 0;
    }
  return n;
}

class GlTest : public PictureTest<EngineTest, 160, 240, 96> {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    if (!Drawing()) return;
    RenderSettings::Reset();
  }
  void TearDown() override {
    PictureTest::TearDown();
    RenderSettings::Reset();
  }

  /// A camera at the origin looking along +z, clearing to `background`.
  Camera& MakeCamera(Color background = {0.0f, 0.0f, 1.0f, 1.0f}) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    Camera* cam = go->AddComponent<Camera>();
    cam->backgroundColor = background;
    return *cam;
  }

  MeshRenderer& Box(Vector3 at, Color color, ShaderKind kind = ShaderKind::Unlit, Vector3 size = Vector3(2.0f)) {
    GameObject* go = GameObject::Create("Box");
    go->transform().localPosition = at;
    return *AddMesh(*go, Mesh::Box(size), std::make_shared<Material>(kind, color));
  }

  /// Runs one frame and reads it back.
  PixelBuffer Draw() {
    Frames(1);
    return renderer_->ReadPixels();
  }

  /// The pixel at screen coordinates (origin lower-left, as the UI counts).
  static Rgb At(const PixelBuffer& p, int x, int yFromBottom) {
    const uint8_t* c = p.At(x, p.height - 1 - yFromBottom);
    return {c[0], c[1], c[2]};
  }
  static Rgb Centre(const PixelBuffer& p) { return At(p, p.width / 2, p.height / 2); }
};

}  // namespace rl::testing
