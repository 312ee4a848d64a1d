// The mobile-utilities runtime that a race controller starts once.
#pragma once

namespace rl {

class MobileUtilities {
 public:
  virtual ~MobileUtilities() = default;
  virtual void Initialize() = 0;
  virtual bool initialized() const = 0;
};

/// Nothing to start on a desktop; remembers that it was asked.
class DesktopMobileUtilities : public MobileUtilities {
 public:
  void Initialize() override { initialized_ = true; }
  bool initialized() const override { return initialized_; }

 private:
  bool initialized_ = false;
};

/// Test fake: counts Initialize calls (the game starts it once, when not yet initialised).
class RecordingMobileUtilities : public MobileUtilities {
 public:
  void Initialize() override {
    initialized_ = true;
    ++initializeCount_;
  }
  bool initialized() const override { return initialized_; }
  int initializeCount() const { return initializeCount_; }

 private:
  bool initialized_ = false;
  int initializeCount_ = 0;
};

}  // namespace rl
