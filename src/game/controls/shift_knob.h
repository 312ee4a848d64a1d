// ShiftKnob: the knob of the gear lever. Every move of the knob goes through MoveThere, which
// puts the car into the gear of the slot it reaches; the knob also owns the hint finger.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

#include <vector>

namespace rl {
class RectTransform;
}

namespace rl::game {

class LeverCar;
class LeverRace;
class SmallCircle;

class ShiftKnob : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  /// The knob of the active gear area.
  static inline ShiftKnob* instance = nullptr;
  /// A pointer is holding the knob down.
  static inline bool isOnClick = false;

  /// The slot the knob is on, or travelling to.
  Ref<SmallCircle> currentSmallCircle;
  /// The rest slot: neutral in the plain layouts, gear 1 in the "M" layouts.
  Ref<SmallCircle> startingSmallCircle;
  /// The slot last entered by a drag; cleared by every move.
  Ref<SmallCircle> nextSmallCircle;
  /// The layout's slots in gear order: plain layouts hold neutral at 0 and gear g at g, "M"
  /// layouts gear g at g − 1.
  std::vector<Ref<GameObject>> smallCircleList;
  /// The hint finger.
  Ref<Image> tutorialParmak;
  /// Shows the engaged gear, "1" to "8" or "N".
  Ref<Text> gearText;
  /// The last non-neutral gear the knob left; reported as the previous gear.
  int lastGear = 0;
  /// The gear engaged just before the latest move, 0 when that was neutral.
  int tempGear = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The single entry for every knob move.
  void MoveThere(SmallCircle* target);
  /// Applies a slot index to the car; called by MoveThere.
  void GearControl(int gearIndex);
  /// Shows the next gear change in the gesture of the drive mode, again every 2 s until a gear is
  /// engaged.
  void TutorialSignalFinger(int gearIndex);

  /// Drag drive: holding the knob cuts the drive; on level 1 the first press starts the race.
  void OnPointerDown(PointerEventData& eventData) override;
  /// Letting go in the neutral lane sends the knob back to its rest slot.
  void OnPointerUp(PointerEventData& eventData) override;

  /// The race this lever plays in.
  virtual LeverRace* race() const;
  /// Letting go on a slot with an index above this sends the knob back to its rest slot: the
  /// slots past the top gear the transmission upgrade allows.
  virtual int ReleaseBound() const;
  /// The player's car: the car of the lever's race, looked up at each use, so a car placed anew
  /// (a shop draw rebuilds it) is the one the lever drives. Null while the race has none.
  LeverCar* player() const;
  /// The slot component of list entry `entry`, or null when the list has none there.
  SmallCircle* ListSlot(int entry) const;
  /// The gear slot (index 1 to 8) whose centre is nearest `screenPoint` (screen pixels), the lower
  /// gear on a tie; null when the layout has none.
  SmallCircle* NearestGearSlot(Vector2 screenPoint) const;

 protected:
  /// A gear just went in: the hint finger goes away, hidden at once in easy tap drive with the
  /// stopped-engine hints on, else stopped (with those hints off) and faded.
  virtual void ClearFingerOnEngage(Image& finger, LeverCar& car, bool easyTap);
  /// A knob move defuses the overheat countdown.
  virtual void DefuseOverheat(LeverCar& car);

 private:
  RectTransform& rect() const;
  /// The anchored position of list entry `entry` (the origin when there is none).
  Vector2 ListPosition(int entry) const;
  /// Shows the gear index on the label: "1" to "8", else "N".
  void ShowGear(int gearIndex);
  /// Puts the car into gear 1 to 8 with everything an engagement does; `easyTap` picks how the
  /// hint finger goes away.
  void Engage(LeverCar& car, int gearIndex, bool easyTap);
  void Disengage(LeverCar& car);
  /// Easy tap drive: the knob travels the gate in 0.06 s legs, engaging at the last one.
  void TravelTo(int gearIndex);
  /// Drag drive finger: after the press, from the slot of `fromGear` through the lane to the
  /// target slot.
  void FingerDragPath(int fromGear, int gearIndex);
  /// The finger's pulse between its size and `scale`, then the 2 s repeat when `repeat`.
  void FingerPulse(int gearIndex, float scale, bool repeat);
  Sequence RepeatFinger(int gearIndex);

  /// Counts demonstrations, so the completed legs of a stopped one go no further.
  int fingerRun_ = 0;
};

}  // namespace rl::game
