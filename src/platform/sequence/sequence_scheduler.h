// SequenceScheduler: holds every suspended timed sequence and resumes those whose wait is over.
#pragma once

#include "platform/sequence/sequence.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace rl {

class Component;
class SequenceScheduler;

enum class WaitKind { None, Scaled, Realtime, Frame, Until };

struct SequenceRecord {
  uint64_t id = 0;
  Sequence::Handle handle;
  Component* owner = nullptr;
  SequenceScheduler* scheduler = nullptr;
  WaitKind wait = WaitKind::None;
  double waitStart = 0.0;  // clock reading (scaled or unscaled) at suspension
  double waitSeconds = 0.0;
  uint64_t waitFrame = 0;  // frame in which it suspended; it resumes only in a later one
  std::function<bool()> until;
  bool running = false;
  bool dead = false;
};

class SequenceScheduler {
 public:
  SequenceScheduler();
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  /// Frame clock: the frame number and the frame's scaled and unscaled time, in seconds.
  void SetClock(uint64_t frame, double scaledTime, double unscaledTime);
  uint64_t frame() const { return frame_; }
  double scaledTime() const { return scaledTime_; }
  double unscaledTime() const { return unscaledTime_; }

  /// Adopts `sequence` for `owner` and runs it up to its first wait. Returns 0 if it ended there.
  uint64_t Start(Component* owner, Sequence sequence);
  void Stop(uint64_t id);
  void StopAll(const Component* owner);
  /// Resumes every sequence whose wait is over (called once per frame).
  void ResumeDue();
  /// Suspended sequences, of one owner or of all.
  size_t Count(const Component* owner = nullptr) const;

 private:
  void Run(SequenceRecord& r);
  void Kill(SequenceRecord& r);
  /// Logs `error` with the sequence's owner and ends that sequence.
  void EndByException(SequenceRecord& r, const std::exception_ptr& error);
  bool Due(const SequenceRecord& r) const;
  void Compact();

  std::vector<std::unique_ptr<SequenceRecord>> records_;
  uint64_t nextId_ = 1;
  uint64_t frame_ = 0;
  double scaledTime_ = 0.0;
  double unscaledTime_ = 0.0;
  int busy_ = 0;  // > 0 while a sequence runs or a resume pass is open
};

}  // namespace rl
