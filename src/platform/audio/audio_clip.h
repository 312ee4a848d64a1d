// AudioClip: 16-bit mono PCM samples with their rate, as loaded from resources ("Sounds/Victory").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rl {

class AudioClip {
 public:
  AudioClip(std::string name, int frequency, std::vector<int16_t> samples)
      : name(std::move(name)), frequency_(frequency), samples_(std::move(samples)) {}

  std::string name;
  /// Samples per second.
  int frequency() const { return frequency_; }
  int samplesCount() const { return static_cast<int>(samples_.size()); }
  /// Seconds at pitch 1.
  float length() const {
    return frequency_ > 0 ? static_cast<float>(samples_.size()) / static_cast<float>(frequency_) : 0.0f;
  }
  const std::vector<int16_t>& samples() const { return samples_; }

  /// The clip registered under `path` (Resources), or null.
  static std::shared_ptr<AudioClip> Load(const std::string& path);

 private:
  int frequency_;
  std::vector<int16_t> samples_;
};

}  // namespace rl
