// FingerGestures: a finger's touches spread over frames (taps and strokes), fed one frame at a
// time down the pointer path a real finger takes. The autoplay driver and the keyboard controls
// both work the race screen through it, so what they do is what a finger can do.
#pragma once

#include "platform/scene/math.h"

#include <deque>
#include <vector>

namespace rl::game {

class FingerGestures {
 public:
  FingerGestures() = default;
  /// A finger left mid-stroke is lifted, so the next touches find the screen free.
  ~FingerGestures();
  FingerGestures(const FingerGestures&) = delete;
  FingerGestures& operator=(const FingerGestures&) = delete;

  /// Pressed and lifted within one input step, so between frames the pointer is free again; with
  /// `liftNextFrame`, held for a frame first, as a finger's or a mouse's click is.
  void Tap(Vector2 at, bool liftNextFrame = false);
  /// Pressed at `from`, held through `points` (at most two drag steps a frame), then lifted.
  void Stroke(Vector2 from, const std::vector<Vector2>& points);
  /// Queues what a finger does to move the gear lever from the car's gear to `gear` in the
  /// active drive mode: the drag along the gate, the swipe, or the tap on the gear's slot.
  /// False when the lever is not on screen or no gesture leads there.
  bool Shift(int gear);

  /// Frames of samples still to feed.
  bool busy() const { return !frames_.empty(); }
  /// Hands the next frame's samples to the event system; false when there were none.
  bool FeedFrame();

  /// The car's top gear: five, or up to eight with the transmission upgrade.
  static int TopGear();

 private:
  struct Sample {
    Vector2 at{0.0f, 0.0f};
    bool down = false;
    bool leave = false;  // the finger is lifted away after this sample
  };
  using Frame = std::vector<Sample>;
  std::deque<Frame> frames_;
  bool touching_ = false;
};

}  // namespace rl::game
