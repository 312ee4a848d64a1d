// A fresh engine per test, stepped at a fixed frame time.
#pragma once

#include "platform/app/engine.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace rl::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine_ = std::make_unique<Engine>(); }
  void TearDown() override {
    engine_.reset();
    services_.clear();
  }

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  /// A service of this test's engine (a physics world, ...), built as T(engine(), args...) and kept
  /// until the engine is gone, so objects torn down with the engine can still reach it.
  template <class T, class... Args>
  T& Install(Args&&... args) {
    auto service = std::make_shared<T>(*engine_, std::forward<Args>(args)...);
    services_.push_back(service);
    return *service;
  }
  /// Runs `n` frames of `dt` seconds.
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }

 private:
  std::unique_ptr<Engine> engine_;
  std::vector<std::shared_ptr<void>> services_;
};

}  // namespace rl::testing
