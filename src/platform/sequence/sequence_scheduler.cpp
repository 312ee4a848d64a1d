// Resume rules: a wait starts counting at the end of the frame it was issued in and resumes in
// the first later frame where the elapsed time reaches it (1e-6 tolerance, double precision).
#include "platform/sequence/sequence_scheduler.h"

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"

#include <algorithm>

namespace rl {

namespace {
// A wait of 0.15f widens to about 0.150000006 as a double, so nine frames of 1/60 s, which sum to
// 0.15, would miss it without this margin.
constexpr double kWaitTolerance = 1e-6;

// Usable only from a sequence that Start has adopted, since Start fills in the promise's record
// before the first resume.
SequenceRecord& RecordOf(Sequence::Handle h) { return *h.promise().record; }
}  // namespace

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
  SequenceRecord& r = RecordOf(h);
  r.wait = WaitKind::Scaled;
  r.waitStart = r.scheduler->scaledTime();
  r.waitSeconds = seconds;
  r.waitFrame = r.scheduler->frame();
}

void WaitForSecondsRealtime::await_suspend(Sequence::Handle h) const {
  SequenceRecord& r = RecordOf(h);
  r.wait = WaitKind::Realtime;
  r.waitStart = r.scheduler->unscaledTime();
  r.waitSeconds = seconds;
  r.waitFrame = r.scheduler->frame();
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  SequenceRecord& r = RecordOf(h);
  r.wait = WaitKind::Frame;
  r.waitFrame = r.scheduler->frame();
}

// The predicate is stored, not tested here, so a condition that already holds still costs one
// frame.
void WaitUntil::await_suspend(Sequence::Handle h) const {
  SequenceRecord& r = RecordOf(h);
  r.wait = WaitKind::Until;
  r.until = predicate;
  r.waitFrame = r.scheduler->frame();
}

SequenceScheduler::SequenceScheduler() = default;

// A handle does not own its coroutine, so freeing the records alone would leak the suspended
// frames and skip the destructors of their locals.
SequenceScheduler::~SequenceScheduler() {
  for (auto& r : records_)
    if (r->handle) r->handle.destroy();
}

void SequenceScheduler::SetClock(uint64_t frame, double scaledTime, double unscaledTime) {
  frame_ = frame;
  scaledTime_ = scaledTime;
  unscaledTime_ = unscaledTime;
}

// Release takes the coroutine away from `sequence`, whose destructor would otherwise destroy it on
// return. Ids begin at 1, leaving 0 for an empty sequence or one that ended in its first step.
uint64_t SequenceScheduler::Start(Component* owner, Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  if (!h) return 0;
  auto record = std::make_unique<SequenceRecord>();
  record->id = nextId_++;
  record->handle = h;
  record->owner = owner;
  record->scheduler = this;
  h.promise().record = record.get();
  SequenceRecord& r = *record;
  records_.push_back(std::move(record));
  Run(r);
  // Read before Compact, which may free `r`.
  const uint64_t id = r.dead ? 0 : r.id;
  Compact();
  return id;
}

void SequenceScheduler::Compact() {
  // Records are only freed from the outermost call, so no caller holds a dangling one.
  if (busy_ > 0) return;
  // Kill sets `dead` before it destroys the coroutine. The handle test keeps the record alive if a
  // local's destructor calls Stop and arrives here meanwhile.
  std::erase_if(records_, [](const std::unique_ptr<SequenceRecord>& p) { return p->dead && !p->handle; });
}

// Runs one step, up to the next suspension or the end. The wait is cleared first, and the awaiter
// the step suspends on fills in the new one.
void SequenceScheduler::Run(SequenceRecord& r) {
  r.running = true;
  r.wait = WaitKind::None;
  ++busy_;
  r.handle.resume();
  --busy_;
  r.running = false;
  if (r.handle.promise().error) {
    EndByException(r, r.handle.promise().error);
    return;
  }
  // A sequence stopped during its own step was only marked dead; with `running` now false, this
  // second Kill destroys it.
  if (r.dead || r.handle.done()) Kill(r);
}

// `error` may refer to the exception held in the promise, so the message is copied and logged
// before Kill destroys the coroutine.
void SequenceScheduler::EndByException(SequenceRecord& r, const std::exception_ptr& error) {
  std::string what = "unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::string owner = r.owner ? r.owner->name() : std::string("(no owner)");
  LogError("timed sequence of '" + owner + "' ended by an exception: " + what);
  Kill(r);
}

void SequenceScheduler::Kill(SequenceRecord& r) {
  r.dead = true;
  if (r.running) return;  // stopped from inside: destroyed once the step returns
  if (r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
}

// An unknown or already ended id does nothing.
void SequenceScheduler::Stop(uint64_t id) {
  for (size_t i = 0; i < records_.size(); ++i)
    if (records_[i]->id == id && !records_[i]->dead) {
      Kill(*records_[i]);
      break;
    }
  Compact();
}

void SequenceScheduler::StopAll(const Component* owner) {
    for (auto& r : records_)
    if (r->owner == owner && !r->dead) Kill(*r);
  Compact();
}

// A zero-second wait issued in frame 10 is refused in frame 10 and due in frame 11.
bool SequenceScheduler::Due(const SequenceRecord& r) const {
  if (r.dead || r.running || frame_ <= r.waitFrame) return false;
  switch (r.wait) {
    case WaitKind::Scaled:
      return scaledTime_ - r.waitStart >= r.waitSeconds - kWaitTolerance;
    case WaitKind::Realtime:
      return unscaledTime_ - r.waitStart >= r.waitSeconds - kWaitTolerance;
    case WaitKind::Frame:
      return true;
    case WaitKind::Until:
      // An empty predicate is never due, so such a sequence stays suspended until it is stopped.
      return r.until && r.until();
    case WaitKind::None:
      return false;
  }
  return false;
}

// The raised busy_ keeps Compact from erasing records, so the indexes hold while sequences start
// or stop others.
void SequenceScheduler::ResumeDue() {
  ++busy_;
  // Sequences started during this pass were issued this frame and are not due yet.
  const size_t n = records_.size();
  for (size_t i = 0; i < n; ++i) {
    SequenceRecord& r = *records_[i];
    bool due = false;
    try {
      due = Due(r);
    } catch (...) {
      // A WaitUntil condition is the sequence's own code: its fault ends that sequence only.
      EndByException(r, std::current_exception());
      continue;
    }
    if (due) Run(r);
  }
  --busy_;
  Compact();
}

size_t SequenceScheduler::Count(const Component* owner) const {
  size_t n = 0;
  for (auto& r : records_)
    if (!r->dead && (!owner || r->owner == owner)) ++n;
  return n;
}

}  // namespace rl
