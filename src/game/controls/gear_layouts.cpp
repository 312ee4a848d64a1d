// Gear area layouts. Units are the race canvas's; every area is centred kAreaLift above the bottom
// edge of its parent, so the lever sits under the thumb of a hand holding a phone upright.
#include "game/controls/gear_layouts.h"

#include "game/controls/input_panel.h"
#include "game/controls/main_area.h"
#include "game/controls/shift_knob.h"
#include "game/controls/small_circle.h"
#include "game/widgets/palette.h"
#include "game/widgets/widget_builders.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <cmath>
#include <string>
#include <vector>

namespace rl::game {

namespace {

constexpr float kSlotSize = 150.0f;
// --- The H gate of the plain areas ---
constexpr float kColumnSpacing = 190.0f;  // between lane nodes, neutral included
constexpr float kRowOffset = 190.0f;      // gear slots above and below the lane
// Lane waypoints touch each other, so a drag along the lane meets every one, and reach up to the
// gear slots, so a thumb cutting the corner between lane and gear still passes through them.
constexpr float kLaneNodeHeight = 2.0f * kRowOffset - kSlotSize;
// --- The zig-zag of the "M" areas ---
constexpr float kZigZagRow = 150.0f;
constexpr float kZigZagMaxSpacing = 170.0f;
constexpr float kZigZagWidth = 780.0f;  // first to last gear centre, at most
// --- Shared ---
constexpr float kAreaLift = 330.0f;
constexpr float kKnobSize = 150.0f;
constexpr float kGateWidth = 26.0f;
constexpr Vector2 kFingerSize{120.0f, 150.0f};
constexpr Vector2 kFingerTip{0.59f, 0.95f};  // the fingertip of the hand picture: it points at the slot
constexpr Vector2 kSwipePanelSize{1000.0f, 640.0f};

const Color kPanelColor{0.05f, 0.06f, 0.08f, 0.55f};
const Color kGateColor{0.17f, 0.18f, 0.22f, 0.95f};
const Color kSlotColor{0.32f, 0.35f, 0.42f, 1.0f};
const Color kSlotLabelColor{0.78f, 0.80f, 0.85f, 1.0f};
using widgets::kClear;

using widgets::kCentre;
using widgets::Label;
using widgets::Picture;

/// A bar of the gate from `a` to `b`.
void GateBar(Transform& area, Vector2 a, Vector2 b) {
  const Vector2 d = b - a;
  Image& bar =
      Picture("Gate", area, (a + b) * 0.5f, Vector2(glm::length(d) + kGateWidth, kGateWidth), "", kGateColor, false);
  bar.transform().localRotation = Euler(0.0f, 0.0f, std::atan2(d.y, d.x) * 57.29578f);
}

SmallCircle* MainSlot(GameObject& go) {
  return go.AddComponent<SmallCircle>();
}

ShiftKnob* MainKnob(GameObject& go) {
  return go.AddComponent<ShiftKnob>();
}

constexpr LeverClasses kMainLever{.slot = &MainSlot, .knob = &MainKnob};

SmallCircle& Slot(Transform& area, int index, Vector2 position, const LeverClasses& classes) {
  Image& image =
      Picture("Slot" + std::to_string(index), area, position, Vector2(kSlotSize), "Sprites/Knob", kSlotColor, true);
  Label("Label", image.transform(), kCentre, Vector2(0.0f), Vector2(kSlotSize),
        index == 0 ? "N" : std::to_string(index), 44, kSlotLabelColor);
  SmallCircle* slot = classes.slot(image.gameObject());
  slot->index = index;
  return *slot;
}

/// A waypoint of the neutral lane: it takes the pointer but draws nothing (the gate shows the lane).
SmallCircle& LaneWaypoint(Transform& area, int index, Vector2 position, const LeverClasses& classes) {
  Image& node = Picture("Slot" + std::to_string(index), area, position, Vector2(kColumnSpacing, kLaneNodeHeight), "",
                        kClear, true);
  SmallCircle* slot = classes.slot(node.gameObject());
  slot->index = index;
  return *slot;
}

void Link(SmallCircle& a, SmallCircle& b) {
  a.gidilebilecekYollar.emplace_back(&b);
  b.gidilebilecekYollar.emplace_back(&a);
}

/// The area root, with its holder; inactive until the race screen shows it.
GameObject* Area(const std::string& name, Transform& parent, Vector2 size) {
  GameObject& go = Picture(name, parent, widgets::kBottom, Vector2(0.0f, kAreaLift), size, "Sprites/Panel", kPanelColor)
                       .gameObject();
  go.SetActive(false);
  return &go;
}

/// The knob, its gear label and the hint finger, drawn over the slots in that order.
ShiftKnob& Knob(GameObject& area, std::vector<SmallCircle*> slots, SmallCircle& start, const LeverClasses& classes) {
  Image& knobImage =
      Picture("Knob", area.transform(), Vector2(0.0f), Vector2(kKnobSize), "Sprites/GearKnob", Color::White(), true);
  ShiftKnob* knob = classes.knob(knobImage.gameObject());
  // The label starts on the rest slot's gear: "N", or "1" in the "M" areas.
  const bool restsInGear = start.index >= 1 && start.index <= 8;
  knob->gearText = &Label("GearText", knobImage.transform(), kCentre, Vector2(0.0f), Vector2(kKnobSize),
                          restsInGear ? std::to_string(start.index) : "N", 64);
  for (SmallCircle* slot : slots) knob->smallCircleList.emplace_back(&slot->gameObject());
  knob->startingSmallCircle = &start;
  RectTransform::Of(knob->transform())->anchoredPosition = RectTransform::Of(start.transform())->anchoredPosition;

  Image& finger =
      Picture("tutorialParmak", area.transform(), Vector2(0.0f), kFingerSize, "Sprites/Hand", Color::White(), false);
  RectTransform::Of(finger.transform())->pivot = kFingerTip;
  finger.gameObject().SetActive(false);
  knob->tutorialParmak = &finger;

  area.AddComponent<MainArea>()->topuz = &knobImage.gameObject();
  return *knob;
}

}  // namespace

GameObject* BuildPlainGearArea(const std::string& name, Transform& parent, int gears, const LeverClasses& classes) {
  const int columns = (gears + 1) / 2;
  // Lane node k (0 = neutral) sits under column k; the gate is centred on the area.
  auto laneX = [columns](int k) {
    return (static_cast<float>(k) - static_cast<float>(columns) * 0.5f) * kColumnSpacing;
  };
  const Vector2 size(static_cast<float>(columns) * kColumnSpacing + kSlotSize + 40.0f,
                     2.0f * kRowOffset + kSlotSize + 40.0f);
  GameObject* area = Area(name, parent, size);
  Transform& t = area->transform();

  GateBar(t, Vector2(laneX(0), 0.0f), Vector2(laneX(columns), 0.0f));
  for (int c = 1; c <= columns; ++c) {
    const bool hasLower = 2 * c <= gears;
    GateBar(t, Vector2(laneX(c), kRowOffset), Vector2(laneX(c), hasLower ? -kRowOffset : 0.0f));
  }

  std::vector<SmallCircle*> list;
  SmallCircle& neutral = Slot(t, 0, Vector2(laneX(0), 0.0f), classes);
  list.push_back(&neutral);
  for (int g = 1; g <= gears; ++g) {
    const int column = (g + 1) / 2;
    list.push_back(&Slot(t, g, Vector2(laneX(column), g % 2 ? kRowOffset : -kRowOffset), classes));
  }
  SmallCircle* previous = &neutral;
  for (int c = 1; c <= columns; ++c) {
    SmallCircle& node = LaneWaypoint(t, kFirstLaneIndex + c - 1, Vector2(laneX(c), 0.0f), classes);
    Link(*previous, node);
    Link(node, *list[2 * c - 1]);
    if (2 * c <= gears) Link(node, *list[2 * c]);
    previous = &node;
  }
  Knob(*area, list, neutral, classes);
  return area;
}

namespace {

GameObject* PlainArea(const std::string& name, Transform& parent, int gears) {
  return BuildPlainGearArea(name, parent, gears, kMainLever);
}

GameObject* ZigZagArea(const std::string& name, Transform& parent, int gears) {
  const float spacing = std::min(kZigZagMaxSpacing, kZigZagWidth / static_cast<float>(gears - 1));
  auto position = [spacing, gears](int g) {
    const float x = (static_cast<float>(g - 1) - static_cast<float>(gears - 1) * 0.5f) * spacing;
    return Vector2(x, g % 2 ? kZigZagRow : -kZigZagRow);
  };
  const Vector2 size(static_cast<float>(gears - 1) * spacing + kSlotSize + 40.0f,
                     2.0f * kZigZagRow + kSlotSize + 40.0f);
  GameObject* area = Area(name, parent, size);
  Transform& t = area->transform();

  for (int g = 1; g < gears; ++g) GateBar(t, position(g), position(g + 1));
  std::vector<SmallCircle*> list;
  for (int g = 1; g <= gears; ++g) list.push_back(&Slot(t, g, position(g), kMainLever));
  Knob(*area, list, *list[0], kMainLever);
  return area;
}

}  // namespace

GearAreas BuildGearAreas(Transform& parent) {
  GearAreas areas;
  areas.gearArea = PlainArea("gearArea", parent, 5);
  areas.gearArea6 = PlainArea("gearArea6", parent, 6);
  areas.gearArea7 = PlainArea("gearArea7", parent, 7);
  areas.gearArea8 = PlainArea("gearArea8", parent, 8);
  areas.gearAreaM = ZigZagArea("gearAreaM", parent, 5);
  areas.gearArea6M = ZigZagArea("gearArea6M", parent, 6);
  areas.gearArea7M = ZigZagArea("gearArea7M", parent, 7);
  areas.gearArea8M = ZigZagArea("gearArea8M", parent, 8);

  // Over the areas in draw order, so in swipe drive it takes every touch of the lever region.
  GameObject* panel = GameObject::Create<RectTransform>("inputPanelM", &parent);
  panel->SetActive(false);
  RectTransform& rt = *RectTransform::Of(panel->transform());
  rt.anchorMin = rt.anchorMax = Vector2(0.5f, 0.0f);
  rt.anchoredPosition = Vector2(0.0f, kAreaLift);
  rt.sizeDelta = kSwipePanelSize;
  panel->AddComponent<Image>()->color = kClear;
  panel->AddComponent<InputPanel>();
  areas.inputPanelM = panel;
  return areas;
}

}  // namespace rl::game
