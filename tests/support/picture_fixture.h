// A hidden window with the GL renderer, shared by a suite, over any engine fixture: each test
// builds its scene, draws it and reads the frame back.
#pragma once

#include "platform/render/gl_renderer.h"
#include "platform/render/png.h"
#include "platform/render/window.h"
#include "platform/scene/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace rl::testing {

/// `Width` x `Height` pixels at `Dpi`; the defaults are half the pixels of the 1080 x 2340 phone the
/// race canvas is laid out for. A derived SetUp goes on only when this one neither skipped nor
/// failed.
template <class Base, int Width = 540, int Height = 1170, int Dpi = 220>
class PictureTest : public Base {
 protected:
  static constexpr int kWidth = Width;
  static constexpr int kHeight = Height;

  static void SetUpTestSuite() {
    window_ = Window::Open({.width = kWidth, .height = kHeight, .hidden = true, .vsync = false}, error_);
    if (window_) renderer_ = GlRenderer::Create(error_);
    if (!renderer_) window_.reset();
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    window_.reset();
  }

  void SetUp() override {
    Base::SetUp();
    if (::testing::Test::HasFatalFailure()) return;
    // Without any display the pixel tests cannot run; with one, a window that fails is a fault.
    if (!window_) {
      if (std::getenv("DISPLAY")) FAIL() << error_;
      GTEST_SKIP() << "no display: " << error_;
    }
    Screen::Set(kWidth, kHeight, static_cast<float>(Dpi));
    this->engine().AddSystem(renderer_.get());
  }
  void TearDown() override {
    if (renderer_) this->engine().RemoveSystem(renderer_.get());
    Base::TearDown();
    Screen::Reset();
  }
  /// Whether SetUp got as far as the window.
  static bool Drawing() { return !::testing::Test::IsSkipped() && !::testing::Test::HasFatalFailure(); }

  /// With REDLINE_SHOT_DIR set, also writes the picture there as `name`.png, to look at.
  static void Save(const PixelBuffer& picture, const std::string& name) {
    if (const char* dir = std::getenv("REDLINE_SHOT_DIR")) {
      std::string error;
      EXPECT_TRUE(WritePng(std::string(dir) + "/" + name + ".png", picture, error)) << error;
    }
  }

  GlRenderer& renderer() { return *renderer_; }
  Window& window() { return *window_; }

  static inline std::unique_ptr<Window> window_;
  static inline std::unique_ptr<GlRenderer> renderer_;
  static inline std::string error_;
};

}  // namespace rl::testing
