// The race screen's eight gear areas and the swipe panel: scene data of the lever.
//
// Plain areas (drag and easy tap drive) are an H gate: the neutral lane runs along y = 0 with the
// neutral slot at its left end and a waypoint under each column; odd gears sit above the lane, even
// gears below, two to a column. "M" areas (swipe and manual tap drive) are a zig-zag: odd gears
// above, even gears below, each next gear to the right. Every area is built inactive; the race
// screen activates the one it uses, so its knob is the one registered.
#pragma once

#include <array>
#include <string>

namespace rl {
class GameObject;
class Transform;
}  // namespace rl

namespace rl::game {

class ShiftKnob;
class SmallCircle;

/// The lever classes a layout carries: the main race's (ShiftKnob, SmallCircle) or another race's
/// twins; each adds its component to the object it is given.
struct LeverClasses {
  SmallCircle* (*slot)(GameObject& slotObject) = nullptr;
  ShiftKnob* (*knob)(GameObject& knobObject) = nullptr;
};

struct GearAreas {
  /// Plain areas for 5, 6, 7 and 8 gears.
  GameObject* gearArea = nullptr;
  GameObject* gearArea6 = nullptr;
  GameObject* gearArea7 = nullptr;
  GameObject* gearArea8 = nullptr;
  /// "M" areas for 5, 6, 7 and 8 gears.
  GameObject* gearAreaM = nullptr;
  GameObject* gearArea6M = nullptr;
  GameObject* gearArea7M = nullptr;
  GameObject* gearArea8M = nullptr;
  /// The swipe surface over the lever, for swipe drive.
  GameObject* inputPanelM = nullptr;

  std::array<GameObject*, 8> all() const {
    return {gearArea, gearArea6, gearArea7, gearArea8, gearAreaM, gearArea6M, gearArea7M, gearArea8M};
  }
};

/// Lane waypoints are numbered from here; above every release bound, so a knob let go in the lane
/// springs back to neutral.
inline constexpr int kFirstLaneIndex = 10;

/// Builds the areas and the swipe panel under `parent` (a rectangle of the race screen's canvas),
/// anchored to its bottom edge where the thumb rests.
GearAreas BuildGearAreas(Transform& parent);

/// One plain area (the H gate) of `gears` gears named `name` under `parent`, built inactive, with
/// `classes` as its knob and slots.
GameObject* BuildPlainGearArea(const std::string& name, Transform& parent, int gears, const LeverClasses& classes);

}  // namespace rl::game
