// A fresh engine per test, stepped at a fixed frame time.
#pragma once

#include "platform/app/engine.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

#include <gtest/gtest.h>

#include <memory>

namespace rl::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine_ = std::make_unique<Engine>(); }
  void TearDown() override { engine_.reset(); }

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  /// Runs `n` frames of `dt` seconds.
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace rl::testing
