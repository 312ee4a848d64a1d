/*
 * Turns a tap, a stroke or a gear change into a queue of frames, each a short list of pointer
 * samples. Shift picks the gesture for the drive mode and queues it through Tap or Stroke; nothing
 * reaches the event system until FeedFrame is called, once per frame, to send the front entry.
 * touching_ remembers whether the last sample sent was a press, which the destructor needs.
 */
#include "game/controls/finger_gestures.h"

#include "game/controls/lever_race.h"
#include "game/controls/shift_knob.h"
#include "game/controls/small_circle.h"
#include "game/core/game_manager.h"
#include "game/vehicle/player.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_automation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace rl::game {

namespace {

/// A swipe long enough for one gear step on the swipe panel, pixels along each axis.
constexpr float kSwipePx = 120.0f;

/// The active widget NAME, or null.
GameObject* Widget(const std::string& name) {
  std::string error;
  return FindActiveWidget(name, error);
}

/// Slots from the knob's slot to the slot of `gear` along the gate, the first one excluded;
/// empty when the gate does not lead there.
std::vector<SmallCircle*> GatePath(SmallCircle& from, int gear) {
  // Breadth-first search, so the path found has the fewest slots. cameFrom holds both the way back
  // and the visited set. In the five-gear H gate, gear 1 to gear 4 gives waypoint 10, waypoint 11,
  // slot 4. Asking for the slot the knob is already on gives an empty path.
  std::map<SmallCircle*, SmallCircle*> cameFrom{{&from, nullptr}};
  std::deque<SmallCircle*> open{&from};
  while (!open.empty()) {
    SmallCircle* at = open.front();
    open.pop_front();
    if (at->index == gear && at != &from) {
      std::vector<SmallCircle*> path;
      for (SmallCircle* s = at; s != &from; s = cameFrom[s]) path.push_back(s);
      std::reverse(path.begin(), path.end());
      return path;
    }
    for (const Ref<SmallCircle>& next : at->gidilebilecekYollar) {
      SmallCircle* n = next.get();
      // Links run both ways, so without the visited check the search would go back and forth
      // forever.
      if (!n || !n->gameObject().activeInHierarchy() || cameFrom.count(n)) continue;
      cameFrom[n] = at;
      open.push_back(n);
    }
  }
  return {};
}

}  // namespace

// Lifts only a press this object sent: with touching_ false, a press from the real mouse is left
// alone.
FingerGestures::~FingerGestures() {
  EventSystem* es = EventSystem::current();
  if (es && touching_ && es->pendingPointerDown()) {
    es->InjectPointer(es->pendingPointerPosition(), false);
    es->InjectPointerLeave();
  }
}

int FingerGestures::TopGear() {
  const int t = GameManager::TransmissionUpgrade;
  return t >= 1 && t <= 3 ? t + 5 : 5;
}

void FingerGestures::Tap(Vector2 at, bool liftNextFrame) {
  if (liftNextFrame) {
    frames_.push_back({Sample{at, true, false}});
    frames_.push_back({Sample{at, false, true}});
    return;
  }
  frames_.push_back({Sample{at, true, false}, Sample{at, false, true}});
}

// The press and the lift get frames of their own. A leg 2.5 times kDragStepPx long is cut into
// three equal steps, the last exactly on the target. Samples are paired across legs, so an odd one
// waits for the next leg or for the flush at the end.
void FingerGestures::Stroke(Vector2 from, const std::vector<Vector2>& points) {
  frames_.push_back({Sample{from, true, false}});
  Vector2 at = from;
  Frame frame;
  for (const Vector2& target : points) {
    const Vector2 leg = target - at;
    // At least one step, so a leg of zero length does not divide by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(leg) / kDragStepPx)));
    for (int i = 1; i <= steps; ++i) {
      frame.push_back(Sample{at + leg * (static_cast<float>(i) / static_cast<float>(steps)), true, false});
      if (frame.size() == 2) frames_.push_back(std::exchange(frame, {}));
    }
    at = target;
  }
  if (!frame.empty()) frames_.push_back(std::move(frame));
  frames_.push_back({Sample{at, false, true}});
}

bool FingerGestures::Shift(int gear) {
  Player* player = Player::instance;
  ShiftKnob* knob = ShiftKnob::instance;
  if (!player || !knob || !knob->gameObject().activeInHierarchy()) return false;
  const int from = player->currentGear;
  switch (GameManager::DriveMode) {
    case kDragDrive: {
      GameObject* knobWidget = Widget("Knob");
      // The drag starts from the slot the knob is on, not from the car's gear.
      SmallCircle* on = knob->currentSmallCircle.get();
      if (!knobWidget || !on) return false;
      std::vector<Vector2> points;
      for (SmallCircle* slot : GatePath(*on, gear)) points.push_back(WidgetCentre(slot->gameObject()));
      if (points.empty()) return false;
      Stroke(WidgetCentre(*knobWidget), points);
      return true;
    }
    // Moves one gear toward the target, however far away it is. From 2 up to 3 the swipe is (+120,
    // +120), an angle of 45 degrees, which SwipedGear reads as up-right. Neutral is refused
    // because the zig-zag has no slot for it.
    case kSwipeDrive: {
      GameObject* panel = Widget("inputPanelM");
      if (!panel || gear == from || from < 1) return false;
      // The zig-zag: odd gears above, even below, each next gear to the right.
      const float dx = gear > from ? kSwipePx : -kSwipePx;
      const float dy = (from % 2 == 1) ? -kSwipePx : kSwipePx;
      const Vector2 start = WidgetCentre(*panel) - Vector2(dx, dy) * 0.5f;
      Stroke(start, {start + Vector2(dx, dy)});
      return true;
    }
    default: {  // both tap drives: the slot of the gear
      GameObject* slot = Widget("Slot" + std::to_string(gear));
      if (!slot) return false;
      Tap(WidgetCentre(*slot));
      return true;
    }
  }
}

bool FingerGestures::FeedFrame() {
  EventSystem* es = EventSystem::current();
  if (!es || frames_.empty()) return false;
  for (const Sample& s : frames_.front()) {
    es->InjectPointer(s.at, s.down);
    touching_ = s.down;
    if (s.leave) es->InjectPointerLeave();
  }
  // Popped only after the loop, which still reads from the front frame.
  frames_.pop_front();
  return true;
}

}  // namespace rl::game
