/*
 * Lets scripts drive and inspect the UI by object name. Commands look up a widget, inject pointer
 * or key input into the current EventSystem and, apart from `type`, run frames through the
 * ScriptRunner so that the input is handled before the next line. Whether the pointer is held
 * lives in the EventSystem between commands: `down` needs it free, while `enter`, `drag` and `up`
 * need it held. Wrong use throws a ScriptError naming the problem, and UiState reports the widgets
 * as JSON.
 */
#include "platform/ui/ui_automation.h"

#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/app/script_runner.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

namespace rl {

namespace {

/// Prefers an active object, then the earlier one.
bool Better(const GameObject* candidate, const GameObject* best) {
  // Between two active or two inactive objects `best` stays, which is what makes the earlier one
  // win in a forward search.
  return !best || (candidate->activeInHierarchy() && !best->activeInHierarchy());
}

EventSystem& Events(const ScriptLine& line) {
  EventSystem* es = EventSystem::current();
  if (!es) throw ScriptError(2, line.command + ": no UI event system in this run");
  return *es;
}

// Puts back together a text the script line had split into words, with one space between them,
// starting at index `from`.
std::string Joined(const std::vector<std::string>& words, size_t from) {
  std::string out;
  for (size_t i = from; i < words.size(); ++i) {
    if (i > from) out += ' ';
    out += words[i];
  }
  return out;
}

/// The active object NAME on a screen canvas, or a script failure saying why not.
GameObject& ActiveWidget(const ScriptLine& line, const std::string& name) {
  std::string error;
  GameObject* go = FindActiveWidget(name, error);
  if (!go) throw ScriptError(2, line.command + " " + name + ": " + error);
  return *go;
}

/// Where the pointer lands is what a finger would hit; say so when something else covers NAME.
void WarnIfCovered(const ScriptLine& line, GameObject& target, Vector2 at) {
  // Only warns: the press still goes ahead and reaches whatever is on top. A hit below the target
  // in the hierarchy, such as a button's label, counts as the target. The message takes the
  // widget's name from the first argument, so the command must have one.
  Graphic* top = Canvas::RaycastTop(at);
  if (top && top->transform().IsChildOf(target.transform())) return;
  LogWarning(line.command + " " + line.args[0] + ": the pointer at (" + std::to_string(std::lround(at.x)) + ", " +
             std::to_string(std::lround(at.y)) + ") lands on " +
             (top ? "'" + top->gameObject().name + "'" : "nothing") + ", not on it");
}

float ParseNumber(const ScriptLine& line, const std::string& word) {
  try {
    size_t used = 0;
    float v = std::stof(word, &used);
    // Requiring the whole word to be used refuses "12px", and isfinite refuses "nan" and "inf",
    // which stof accepts. Words stof throws on end at the same error below.
    if (used == word.size() && std::isfinite(v)) return v;
  } catch (const std::exception&) {
  }
  throw ScriptError(2, line.command + ": '" + word + "' is not a number");
}

void RequireArgs(const ScriptLine& line, size_t count, const char* usage) {
  if (line.args.size() != count) throw ScriptError(2, std::string("usage: ") + usage);
}

void RequireHeld(const ScriptLine& line, EventSystem& es) {
  if (!es.pendingPointerDown()) throw ScriptError(2, line.command + ": no pointer is held (use down NAME first)");
}

void RequireFree(const ScriptLine& line, EventSystem& es) {
  if (es.pendingPointerDown()) throw ScriptError(2, line.command + ": the pointer is still held (use up first)");
}

/// As a finger does: released where it is, then gone, so nothing stays hovered.
void Lift(EventSystem& es, Vector2 at) {
  // The release has to come before the leave, while the pointer is still at `at`.
  es.InjectPointer(at, false);
  es.InjectPointerLeave();
}

}  // namespace

namespace {

/// The object `head` names, searching every object; `rest` (when not empty) is then found below it.
GameObject* SearchNamed(std::string_view head, std::string_view rest, bool& headFound) {
  GameObject* best = nullptr;
  for (const auto& owned : World::Current().objects()) {
    GameObject* go = owned.get();
    // The head is compared with every object at any depth, not just with roots.
    if (go->pendingDestroy() || go->name != head) continue;
    // Stays true even if `rest` is not found below, so the caller can tell a wrong path from an
    // unknown name.
    headFound = true;
    GameObject* found = go;
    if (!rest.empty()) {
      Transform* t = go->transform().Find(rest);
      found = t ? &t->gameObject() : nullptr;
    }
    // For a path, it is the object at its end whose active state is compared, not the head.
    if (found && Better(found, best)) best = found;
  }
  return best;
}

// Together with std::equal_to<> this lets the map be searched by string_view, without building a
// std::string for each lookup.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// The drivers ask for the same few names every frame. What a plain name finds changes only when
/// objects come, go or switch on or off (the world's lookup epoch), or when the found one is
/// renamed or on its way out; names are given as objects are made, so no other object takes a
/// name later. Paths are searched every time: a reparent does not move the epoch.
GameObject* KeptNamed(std::string_view name) {
  struct Kept {
    uint64_t epoch = ~uint64_t{0};
    std::unordered_map<std::string, Ref<GameObject>, NameHash, std::equal_to<>> found;
  };
  static Kept kept;
  // Everything kept is dropped at once when the epoch moves, "not found" answers included, since a
  // new object may now match.
  if (kept.epoch != World::lookupEpoch()) {
    kept.found.clear();
    kept.epoch = World::lookupEpoch();
  }
  if (auto it = kept.found.find(name); it != kept.found.end()) {
    // Null both for "none" and for a found object since destroyed (the epoch moved then anyway).
    GameObject* go = it->second.get();
    // A null entry is returned as the answer "none". A renamed or dying object falls through to a
    // fresh search, which replaces the entry.
    if (!go || (!go->pendingDestroy() && go->name == name)) return go;
  }
  bool headFound = false;
  GameObject* best = SearchNamed(name, {}, headFound);
  kept.found.insert_or_assign(std::string(name), best);
  return best;
}

}  // namespace

// Splits at the first '/' only: "Menu/Panel/Ok" looks for "Panel/Ok" below an object named "Menu".
// `error` is written only when null is returned.
GameObject* FindNamedObject(std::string_view nameOrPath, std::string& error) {
  const size_t slash = nameOrPath.find('/');
  const std::string_view head = nameOrPath.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  // Covers both an empty string and a path starting with '/'.
  if (head.empty()) {
    error = "an empty name";
    return nullptr;
  }
  bool headFound = false;
  // "Menu/" has an empty rest and is treated like the plain name "Menu".
  GameObject* best = rest.empty() ? KeptNamed(head) : SearchNamed(head, rest, headFound);
  if (!best) {
    std::string quotedHead = "'";
    quotedHead.append(head).append("'");
    error = headFound ? quotedHead + " has nothing at '" + std::string(rest) + "'" : "no object named " + quotedHead;
  }
  return best;
}

// Narrows FindNamedObject to what a pointer can be aimed at: active, with a RectTransform, and
// under an enabled overlay canvas. A caller that gets an object back may rely on its
// RectTransform, as WidgetCentre does.
GameObject* FindActiveWidget(std::string_view nameOrPath, std::string& error) {
  GameObject* go = FindNamedObject(nameOrPath, error);
  if (!go) return nullptr;
  if (!go->activeInHierarchy()) {
    error = "the object is inactive";
    return nullptr;
  }
  RectTransform* rt = RectTransform::Of(go->transform());
  Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
  if (!canvas || !canvas->isActiveAndEnabled() || canvas->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) {
    error = "not on an active screen canvas";
    return nullptr;
  }
  return go;
}

// Lays out the canvases first, so that widgets moved or created since the last layout are measured
// where they will be drawn. `widget` must have a RectTransform, since the result of Of() is used
// unchecked.
Vector2 WidgetCentre(GameObject& widget) {
  Canvas::ForceUpdateCanvases();
  return RectTransform::Of(widget.transform())->screenRect().center();
}

// Reports one entry per name, keyed and sorted by it; among objects sharing a name, an active one
// is preferred, then the earlier. Unlike FindActiveWidget this includes inactive widgets and those
// on world canvases.
nlohmann::json UiState() {
  nlohmann::json out = nlohmann::json::object();
  std::map<std::string, GameObject*> chosen;
  for (const auto& owned : World::Current().objects()) {
    GameObject* go = owned.get();
    if (go->pendingDestroy() || go->name.empty()) continue;
    RectTransform* rt = RectTransform::Of(go->transform());
    if (!rt || !rt->rootCanvas()) continue;
    // A name seen for the first time gets a null slot, which Better always lets the candidate
    // fill.
    GameObject*& slot = chosen[go->name];
    if (Better(go, slot)) slot = go;
  }
  for (auto& [name, go] : chosen) {
    nlohmann::json w;
    w["active"] = go->activeInHierarchy();
    // This is the control's own flag; a canvas group that blocks it does not show here.
    if (auto* s = go->GetComponent<Selectable>()) w["interactable"] = s->interactable;
    if (auto* t = go->GetComponent<Text>()) w["text"] = t->text;
    // Written after the Text entry, so an input field's content wins when an object has both.
    if (auto* f = go->GetComponent<InputField>()) w["text"] = f->text();
    if (auto* i = go->GetComponent<Image>()) w["fill"] = i->fill();
    if (auto* s = go->GetComponent<Slider>()) w["value"] = s->value();
    out[name] = std::move(w);
  }
  return out;
}

namespace {

/// Puts the pointer down on the centre of the active widget `name`, warning when something else
/// would take the press there.
Vector2 PressOn(const ScriptLine& line, EventSystem& es, const std::string& name) {
  GameObject& go = ActiveWidget(line, name);
  const Vector2 at = WidgetCentre(go);
  WarnIfCovered(line, go, at);
  // Injecting a press while the pointer is already held moves it, which is how `enter` uses this.
  es.InjectPointer(at, true);
  return at;
}

}  // namespace

// Adds the "ui" state and the pointer, text and key commands to the engine's automation. The
// handlers capture nothing and look up the EventSystem on each call, so they do not depend on one
// existing at registration.
void RegisterUiAutomation(Engine& engine) {
  Automation& automation = engine.automation();
  automation.AddState("ui", [] { return UiState(); });

  automation.AddCommand("tap", "tap NAME", [](const ScriptLine& line, ScriptRunner& runner) {
    RequireArgs(line, 1, "tap NAME");
    EventSystem& es = Events(line);
    RequireFree(line, es);
    const Vector2 at = PressOn(line, es, line.args[0]);
    // A frame between press and release lets the press be handled on its own; the one after Lift
    // does the same for the release.
    runner.RunFrames(1);
    Lift(es, at);
    runner.RunFrames(1);
  });

  // Leaves the pointer held after its frame, for `drag`, `enter` or `up` to carry on from.
  automation.AddCommand("down", "down NAME", [](const ScriptLine& line, ScriptRunner& runner) {
    RequireArgs(line, 1, "down NAME");
    EventSystem& es = Events(line);
    RequireFree(line, es);
    PressOn(line, es, line.args[0]);
    runner.RunFrames(1);
  });

  automation.AddCommand("up", "up", [](const ScriptLine& line, ScriptRunner& runner) {
    RequireArgs(line, 0, "up");
    EventSystem& es = Events(line);
    RequireHeld(line, es);
    // Released where the pointer last was, so a drag ends at the point it reached.
    Lift(es, es.pendingPointerPosition());
    runner.RunFrames(1);
  });

  // Slides the held pointer onto another widget in a single step, without releasing it in between.
  automation.AddCommand("enter", "enter NAME", [](const ScriptLine& line, ScriptRunner& runner) {
    RequireArgs(line, 1, "enter NAME");
    EventSystem& es = Events(line);
    RequireHeld(line, es);
    PressOn(line, es, line.args[0]);
    runner.RunFrames(1);
  });

  automation.AddCommand("drag", "drag DX DY", [](const ScriptLine& line, ScriptRunner& runner) {
    RequireArgs(line, 2, "drag DX DY");
    const Vector2 by{ParseNumber(line, line.args[0]), ParseNumber(line, line.args[1])};
    // Each axis is limited separately, and this also bounds the number of frames the loop below
    // runs.
    if (std::fabs(by.x) > kMaxDragPx || std::fabs(by.y) > kMaxDragPx)
      throw ScriptError(2, "drag: at most " + std::to_string(static_cast<int>(kMaxDragPx)) +
                               " pixels either way, not " + line.args[0] + " " + line.args[1]);
    EventSystem& es = Events(line);
    RequireHeld(line, es);
    const Vector2 from = es.pendingPointerPosition();
    // At least three steps, so even a short drag is spread over several frames; a longer one gets
    // as many as keep each step within kDragStepPx.
    const int steps = std::max(3, static_cast<int>(std::ceil(glm::length(by) / kDragStepPx)));
    for (int i = 1; i <= steps; ++i) {
      // Each position is computed from the start, so rounding does not add up, and the last step
      // lands on the full offset: 100 pixels in 4 steps goes 25, 50, 75, 100.
      es.InjectPointer(from + by * (static_cast<float>(i) / static_cast<float>(steps)), true);
      runner.RunFrames(1);
    }
  });

  // Sets the field's text directly, with no pointer or key input and no frame run. The
  // interactable check is therefore made here.
  automation.AddCommand("type", "type NAME TEXT", [](const ScriptLine& line, ScriptRunner&) {
    if (line.args.size() < 2) throw ScriptError(2, "usage: type NAME TEXT");
    GameObject& go = ActiveWidget(line, line.args[0]);
    auto* field = go.GetComponent<InputField>();
    if (!field) throw ScriptError(2, "type " + line.args[0] + ": not an input field");
    if (!field->IsInteractable()) throw ScriptError(2, "type " + line.args[0] + ": the field is not interactable");
    field->SetText(Joined(line.args, 1));
  });

  automation.AddCommand("key", "key NAME", [](const ScriptLine& line, ScriptRunner& runner) {
    RequireArgs(line, 1, "key NAME");
    const std::optional<KeyCode> key = KeyCodeNamed(line.args[0]);
    if (!key) throw ScriptError(2, "key: no key '" + line.args[0] + "' (space, return, escape, up, down, w, s)");
    // The name is resolved first, so an unknown key is reported even when there is no EventSystem.
    Events(line).InjectKeyDown(*key);
    runner.RunFrames(1);
  });
}

}  // namespace rl
