/*
 * Turns queued pointer samples and typed keys into hover, press, click and drag events on widgets.
 * The Inject calls only queue; ProcessInput then publishes the frame's input through Input, plays
 * the samples one by one through Step, and last hands the typed entries to the focused field or to
 * the game. Step raycasts the screen canvases, looks up from the hit object for the nearest
 * handler of each kind, and passes the one shared PointerEventData along. Objects remembered
 * between samples are held as Ref and tested for null before use, since handlers may destroy them.
 */
#include "platform/ui/event_system.h"

#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_automation.h"
#include "platform/ui/ui_tweens.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace rl {

namespace {

/// Calls `fn` on every active, enabled component of `go` that implements T; true if any did.
template <class T>
bool Execute(GameObject* go, void (T::*fn)(PointerEventData&), PointerEventData& data, const char* what) {
  if (!go || go->pendingDestroy()) return false;
  // Copied first, because a handler that adds a component to its own object would invalidate an
  // iteration over the live list.
  std::vector<Component*> components;
  for (auto& c : go->components()) components.push_back(c.get());
  const RectTransform* rt = RectTransform::Of(go->transform());
  const Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // Worked out for each receiver, since canvases differ in scale: at scale 2, screen x 960 becomes
  // 480 canvas units.
  data.canvasPosition = data.position / scale;
  data.canvasDelta = data.delta / scale;
  bool any = false;
  for (Component* c : components) {
    auto* handler = dynamic_cast<T*>(c);
    if (!handler || !c->isActiveAndEnabled() || c->pendingDestroy()) continue;
    // Set before the call, so a handler that throws still counts as having been found.
    any = true;
    try {
      (handler->*fn)(data);
    } catch (const std::exception& e) {
      // One faulty handler must not take the pointer down with it.
      LogError(std::string("ui: ") + what + " handler of '" + go->name + "' threw: " + e.what());
    }
  }
  return any;
}

/// The nearest object from `go` up through its parents with an active handler of kind T.
template <class T>
GameObject* FindHandler(GameObject* go) {
  // Applies the same enabled test as Execute, so a disabled handler does not swallow the event;
  // the search goes on to its parents.
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    GameObject& at = t->gameObject();
    for (auto& c : at.components())
      if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled() && !c->pendingDestroy()) return &at;
  }
  return nullptr;
}

constexpr float kDoubleClickSeconds = 0.3f;

}  // namespace

bool PointerEventData::LocalPosition(RectTransform& rect, Vector2& local) const {
  return rect.ScreenPointToLocal(position, local);
}

EventSystem::EventSystem(Engine& engine) : engine_(&engine) {
  current_ = this;
  Input::Reset();
  engine.AddSystem(this);
  RegisterUiAutomation(engine);
}

EventSystem::~EventSystem() {
  // A newer system may have taken over current_ in its constructor; only the present holder clears
  // it.
  if (current_ == this) current_ = nullptr;
  // Test fixtures drop their services after the engine; a gone engine has nothing to leave.
  if (Engine::CurrentOrNull() == engine_) engine_->RemoveSystem(this);
}

std::unique_ptr<EventSystem> InstallUi(Engine& engine, std::optional<uint64_t> seed) {
  auto installed = std::make_unique<EventSystem>(engine);
  if (seed) UiTweens::SeedRandom(*seed);
  return installed;
}

void EventSystem::InjectPointer(Vector2 screenPosition, bool down) {
  // Moves between presses and releases only matter where they end: a move after a move replaces
  // it, while a press or release keeps the place where it happened.
  const size_t n = queue_.size();
  // The last entry is a move only if the state before it, queued or already played, had the same
  // button. With the button up, down at A, B and C queues A as the press and B as a move, which C
  // then replaces, leaving A and C.
  const bool lastIsMove = n > 0 && queue_[n - 1].present && queue_[n - 1].down == down &&
                          (n >= 2 ? queue_[n - 2].present && queue_[n - 2].down == down : present_ && down_ == down);
  if (lastIsMove) {
    queue_.back().position = screenPosition;
    return;
  }
  queue_.push_back({true, screenPosition, down});
}

void EventSystem::InjectPointerLeave() {
  queue_.push_back({false, pendingPointerPosition(), false});
}

void EventSystem::InjectText(const std::string& utf8) {
  typed_.push_back({Pending::Kind::Text, utf8});
}

void EventSystem::InjectKey(UiKey key) {
  typed_.push_back({Pending::Kind::Key, "", key});
}

void EventSystem::InjectKeyDown(KeyCode key) {
  // The UiKey is filler: ProcessInput reads it only for entries of kind Key.
  typed_.push_back({Pending::Kind::GameKey, "", UiKey::Backspace, key});
}

// Answers for the end of the queue, so several injections in one frame can build on each other
// before any is played.
Vector2 EventSystem::pendingPointerPosition() const {
  return queue_.empty() ? data_.position : queue_.back().position;
}

bool EventSystem::pendingPointerDown() const {
  return queue_.empty() ? down_ : queue_.back().down;
}

void EventSystem::SetFocusedField(InputField* field) {
  InputField* old = focused_.get();
  if (old == field) return;
  // Changed before onEndEdit runs, so a listener that asks for the focus or moves it works on the
  // new state.
  focused_ = field;
  if (old) old->onEndEdit.Invoke(old->text());
}

// Replays the samples on local copies; present_, down_ and data_ must stay untouched for Step to
// see the same transitions. A press and release within one frame set both flags and leave held
// false.
void EventSystem::SetInputSnapshot(const std::vector<Sample>& samples) {
  PointerFrame s;
  bool present = present_, down = down_;
  Vector2 position = data_.position;
  for (const Sample& sample : samples) {
    if (sample.present) {
      // Only steps between two present samples count. From x 10, the samples 15, leave, 40, 42
      // give 5 + 2 = 7, without the jump to 40.
      if (present) s.delta += sample.position - position;
      position = sample.position;
    }
    const bool nowDown = sample.present && sample.down;
    if (nowDown && !down) s.pressedThisFrame = true;
    if (!nowDown && down) s.releasedThisFrame = true;
    present = sample.present;
    down = nowDown;
  }
  s.position = position;
  s.held = down;
  Input::SetFrame(s);
}

void EventSystem::ProcessInput() {
  std::vector<Sample> samples;
  samples.swap(queue_);  // what handlers inject now plays next frame
  // Input is fixed before any handler runs, so drag handlers read this frame's axes.
  SetInputSnapshot(samples);
  // A resting pointer is still stepped once, so hover follows widgets that move or vanish beneath
  // it. Its delta is zero, so no drag event results.
  if (samples.empty() && present_) samples.push_back({true, data_.position, down_});
  for (const Sample& s : samples) Step(s);

  std::vector<Pending> typed;
  typed.swap(typed_);
  std::vector<KeyCode> keysDown;
  for (const Pending& p : typed) {
    // Fetched again for each entry, because an earlier one may have ended the editing; a game key
    // after that goes to the game.
    InputField* field = focused_.get();
    if (p.kind == Pending::Kind::GameKey && !field) {
      if (std::find(keysDown.begin(), keysDown.end(), p.gameKey) == keysDown.end()) keysDown.push_back(p.gameKey);
      continue;
    }
    if (!field) continue;
    if (p.kind == Pending::Kind::Text)
      field->AppendText(p.text);
    else if (p.kind == Pending::Kind::Key && p.key == UiKey::Backspace)
      field->Backspace();
    else if (p.kind == Pending::Kind::Key || p.gameKey == KeyCode::Return)
      field->DeactivateInputField();
  }
  Input::SetKeysDown(std::move(keysDown));
}

void EventSystem::Render() {
  Canvas::ForceUpdateCanvases();
}

void EventSystem::Step(const Sample& sample) {
  if (!sample.present) {
    // With no hit object the release can send pointer-up and end-drag but never a click.
    if (down_) Release(nullptr);
    ExitAll();
    present_ = false;
    data_.delta = Vector2(0.0f);
    return;
  }
  data_.delta = present_ ? sample.position - data_.position : Vector2(0.0f);
  data_.position = sample.position;
  present_ = true;
  Graphic* graphic = Canvas::RaycastTop(sample.position);
  GameObject* hit = graphic ? &graphic->gameObject() : nullptr;
  data_.pointerCurrentRaycast = hit;

  if (sample.down && !down_) {
    // As with a touch: the pointer enters what it lands on, then presses it.
    UpdateHover(hit);
    down_ = true;
    data_.pressPosition = data_.position;
    data_.pointerPressRaycast = hit;
    data_.eligibleForClick = true;
    data_.dragging = false;
    // Falls back to a click handler, so a widget that handles only clicks is still remembered as
    // pressed and can be clicked on release.
    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    if (pressed)
      Execute<IPointerDownHandler>(pressed, &IPointerDownHandler::OnPointerDown, data_, "pointer-down");
    else
      pressed = FindHandler<IPointerClickHandler>(hit);
    const float now = Time::unscaledTime;
    // Each press is timed against the one before it, in unscaled time: presses on one object at 0,
    // 0.2 and 0.45 s count 1, 2, 3. lastPress_ exists for this, as press_ is cleared on release.
    data_.clickCount = (pressed && pressed == lastPress_.get() && now - lastClickTime_ < kDoubleClickSeconds)
                           ? data_.clickCount + 1
                           : 1;
    lastClickTime_ = now;
    press_ = pressed;
    lastPress_ = pressed;
    data_.pointerPress = pressed;
    // Sought apart from the press: a button inside a draggable list is pressed while the list
    // becomes the drag target.
    GameObject* drag = FindHandler<IDragHandler>(hit);
    drag_ = drag;
    data_.pointerDrag = drag;
    // Pressing anywhere else ends the editing of a focused field.
    if (InputField* f = focused_.get(); f && &f->gameObject() != pressed) SetFocusedField(nullptr);
  } else if (!sample.down && down_) {
    Release(hit);
    UpdateHover(hit);
  } else {
    UpdateHover(hit);
    GameObject* drag = drag_.get();
    if (!down_ || !drag) return;
    // Measured from the press position, so slow moves add up. Once begun, the drag lasts until
    // release even if the pointer returns.
    if (!data_.dragging && glm::length(data_.position - data_.pressPosition) >= pixelDragThreshold) {
      Execute<IBeginDragHandler>(drag, &IBeginDragHandler::OnBeginDrag, data_, "begin-drag");
      data_.dragging = true;
    }
    if (data_.dragging && data_.delta != Vector2(0.0f)) {
      // Dragging something other than what was pressed takes the press away from it.
      if (GameObject* pressed = press_.get(); pressed && pressed != drag) {
        Execute<IPointerUpHandler>(pressed, &IPointerUpHandler::OnPointerUp, data_, "pointer-up");
        data_.eligibleForClick = false;
        // Cleared so that Release sends this object neither a second pointer-up nor a click. An
        // object that is both pressed and dragged skips this branch and can still be clicked.
        press_ = nullptr;
        data_.pointerPress = nullptr;
      }
      Execute<IDragHandler>(drag, &IDragHandler::OnDrag, data_, "drag");
    }
  }
}

void EventSystem::Release(GameObject* hit) {
  down_ = false;
  GameObject* pressed = press_.get();
  data_.pointerPress = pressed;
  Execute<IPointerUpHandler>(pressed, &IPointerUpHandler::OnPointerUp, data_, "pointer-up");
  // Compares handlers rather than hit objects, so pressing a button's label and releasing on its
  // icon is still a click.
  if (pressed && data_.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == pressed)
    Execute<IPointerClickHandler>(pressed, &IPointerClickHandler::OnPointerClick, data_, "click");
  if (GameObject* drag = drag_.get(); drag && data_.dragging)
    Execute<IEndDragHandler>(drag, &IEndDragHandler::OnEndDrag, data_, "end-drag");
  // Reset only after the events above, whose handlers may read these fields.
  press_ = nullptr;
  drag_ = nullptr;
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
  data_.dragging = false;
  data_.eligibleForClick = false;
}

void EventSystem::ExitAll() {
  std::vector<Ref<GameObject>> leaving;
  // Emptied before any exit handler runs, so handlers find the hover state already cleared.
  leaving.swap(hovered_);
  hover_ = nullptr;
  data_.pointerEnter = nullptr;
  for (auto& r : leaving)
    if (GameObject* go = r.get())
      Execute<IPointerExitHandler>(go, &IPointerExitHandler::OnPointerExit, data_, "pointer-exit");
}

// Keeps hovered_ as the chain from the innermost object up to the root. Moving from A to its
// sibling B under Panel turns [A, Panel, Root] into [B, Panel, Root]: A exits, B enters, and Panel
// hears nothing.
void EventSystem::UpdateHover(GameObject* hit) {
  std::erase_if(hovered_, [](const Ref<GameObject>& r) { return !r; });
  if (hit && hit == hover_.get()) return;
  if (!hit) {
    ExitAll();
    return;
  }
  auto isHovered = [&](GameObject* go) {
    return std::any_of(hovered_.begin(), hovered_.end(), [go](const Ref<GameObject>& r) { return r.get() == go; });
  };
  // The objects both the old and the new target lie in stay entered.
  GameObject* common = nullptr;
  for (Transform* t = &hit->transform(); t; t = t->parent())
    if (isHovered(&t->gameObject())) {
      common = &t->gameObject();
      break;
    }
  while (!hovered_.empty() && hovered_.front().get() != common) {
    GameObject* go = hovered_.front().get();
    hovered_.erase(hovered_.begin());
    Execute<IPointerExitHandler>(go, &IPointerExitHandler::OnPointerExit, data_, "pointer-exit");
  }
  hover_ = hit;
  data_.pointerEnter = hit;
  std::vector<Ref<GameObject>> entered;
  for (Transform* t = &hit->transform(); t && &t->gameObject() != common; t = t->parent())
    entered.emplace_back(&t->gameObject());
  // The chain is complete before the first enter handler runs, and the loop below walks the
  // separate copy.
  hovered_.insert(hovered_.begin(), entered.begin(), entered.end());
  for (auto& r : entered)
    if (GameObject* go = r.get())
      Execute<IPointerEnterHandler>(go, &IPointerEnterHandler::OnPointerEnter, data_, "pointer-enter");
}

}  // namespace rl
