// A screen canvas on a fresh engine with an event system, and a finger to press it with.
#pragma once

#include "platform/scene/game_object.h"
#include "platform/scene/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace rl::testing {

/// Where a widget sits on its parent.
struct Place {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 pivot{0.5f, 0.5f};
};

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Set(1000, 2000, 400.0f);
    events_ = &Install<EventSystem>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Screen::Reset();
  }

  EventSystem& events() { return *events_; }

  /// A root screen canvas, one canvas unit per pixel unless a scaler is added.
  Canvas& MakeCanvas(const std::string& name = "Canvas") {
    GameObject* go = GameObject::Create<RectTransform>(name);
    return *go->AddComponent<Canvas>();
  }

  RectTransform& Widget(const std::string& name, Transform& parent, const Place& p = {}) {
    GameObject* go = GameObject::Create<RectTransform>(name, &parent);
    auto* rt = RectTransform::Of(go->transform());
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->anchoredPosition = p.anchoredPosition;
    rt->sizeDelta = p.sizeDelta;
    rt->pivot = p.pivot;
    return *rt;
  }

  /// A widget with an image on it (a raycast target).
  Image& ImageWidget(const std::string& name, Transform& parent, const Place& p = {}) {
    return *Widget(name, parent, p).gameObject().AddComponent<Image>();
  }

  Button& ButtonWidget(const std::string& name, Transform& parent, const Place& p = {}) {
    Image& image = ImageWidget(name, parent, p);
    return *image.gameObject().AddComponent<Button>();
  }

  // The finger: each call is one frame.
  void Down(Vector2 at) { Step(at, true); }
  void Move(Vector2 at) { Step(at, true); }
  void Up(Vector2 at) { Step(at, false); }
  /// A mouse moving with its button up.
  void Hover(Vector2 at) { Step(at, false); }
  void Tap(Vector2 at) {
    Down(at);
    Up(at);
  }
  void Step(Vector2 at, bool down) {
    events_->InjectPointer(at, down);
    Frames(1);
  }

 private:
  EventSystem* events_ = nullptr;
};

/// Records the pointer events one object receives, in order, as "down", "enter", ...
class EventRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
 public:
  /// Shared by every recorder of a test, so the order across objects shows.
  std::vector<std::string>* log = nullptr;
  std::vector<PointerEventData> drags;

  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
  void OnDrag(PointerEventData& e) override {
    Note("drag");
    drags.push_back(e);
  }
  void OnEndDrag(PointerEventData&) override { Note("end-drag"); }

 private:
  void Note(const std::string& what) {
    if (log) log->push_back(name() + " " + what);
  }
};

}  // namespace rl::testing
