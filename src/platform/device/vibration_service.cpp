/*
 * Stores vibration requests as cues without driving any hardware. The desktop version passes them
 * through Keep, which bounds the history, while the recording version appends without a limit.
 */
#include "platform/device/vibration_service.h"

namespace rl {

// Drops the oldest cue once the limit is passed: after 300 requests total_ is 300 and cues 45 to
// 300 remain.
void DesktopVibration::Keep(VibrationCue cue) {
  ++total_;
  cues_.push_back(std::move(cue));
  if (cues_.size() > kMaxKept) cues_.pop_front();
}

void DesktopVibration::Vibrate(int64_t milliseconds) {
  Keep({.kind = VibrationCue::Kind::Vibrate, .milliseconds = milliseconds, .patternMs = {}, .repeat = -1});
}

void DesktopVibration::VibratePattern(const std::vector<int64_t>& patternMs, int repeat) {
  Keep({.kind = VibrationCue::Kind::Pattern, .milliseconds = 0, .patternMs = patternMs, .repeat = repeat});
}

void RecordingVibration::Vibrate(int64_t milliseconds) {
  cues_.push_back({.kind = VibrationCue::Kind::Vibrate, .milliseconds = milliseconds, .patternMs = {}, .repeat = -1});
}

void RecordingVibration::VibratePattern(const std::vector<int64_t>& patternMs, int repeat) {
  cues_.push_back({.kind = VibrationCue::Kind::Pattern, .milliseconds = 0, .patternMs = patternMs, .repeat = repeat});
}

}  // namespace rl
