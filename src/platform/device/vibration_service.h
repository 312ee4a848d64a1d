// The vibration motor: initialise, vibrate for a time, play an on/off pattern.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace rl {

/// One request to the motor, as made.
struct VibrationCue {
  enum class Kind { Vibrate, Pattern };
  Kind kind = Kind::Vibrate;
  int64_t milliseconds = 0;        // Vibrate: how long
  std::vector<int64_t> patternMs;  // Pattern: wait, vibrate, wait, vibrate, ... in ms
  int repeat = -1;                 // Pattern: index to repeat from; -1 plays it once
  friend bool operator==(const VibrationCue&, const VibrationCue&) = default;
};

class VibrationService {
 public:
  virtual ~VibrationService() = default;
  virtual void Init() = 0;
  virtual void Vibrate(int64_t milliseconds) = 0;
  virtual void VibratePattern(const std::vector<int64_t>& patternMs, int repeat) = 0;
  virtual bool initialized() const = 0;
  /// The cues requested so far, oldest first.
  virtual std::vector<VibrationCue> cues() const = 0;
};

/// The desktop has no motor: the cues are only remembered (the last kMaxKept of them) so a run can
/// show what would have buzzed.
class DesktopVibration : public VibrationService {
 public:
  static constexpr size_t kMaxKept = 256;
  void Init() override { initialized_ = true; }
  void Vibrate(int64_t milliseconds) override;
  void VibratePattern(const std::vector<int64_t>& patternMs, int repeat) override;
  bool initialized() const override { return initialized_; }
  std::vector<VibrationCue> cues() const override { return {cues_.begin(), cues_.end()}; }
  /// Every cue since start, including those no longer kept.
  int64_t total() const { return total_; }

 private:
  void Keep(VibrationCue cue);
  std::deque<VibrationCue> cues_;
  int64_t total_ = 0;
  bool initialized_ = false;
};

/// Test fake: keeps every cue and counts Init calls.
class RecordingVibration : public VibrationService {
 public:
  void Init() override {
    initialized_ = true;
    ++initCount_;
  }
  void Vibrate(int64_t milliseconds) override;
  void VibratePattern(const std::vector<int64_t>& patternMs, int repeat) override;
  bool initialized() const override { return initialized_; }
  std::vector<VibrationCue> cues() const override { return cues_; }
  int initCount() const { return initCount_; }
  void Clear() { cues_.clear(); }

 private:
  std::vector<VibrationCue> cues_;
  bool initialized_ = false;
  int initCount_ = 0;
};

}  // namespace rl
