// The UI part of the headless script CLI: the pointer commands (tap, down, up, enter, drag,
// type) and the `ui` state, with the name lookup they share.
#pragma once

#include "platform/scene/math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace rl {

class Engine;
class GameObject;

/// Adds the commands and the state to `engine`'s automation. They act on EventSystem::current()
/// when they run (EventSystem's constructor calls this).
/// The pointer acts as a finger: it appears where it presses and is gone once lifted.
///   tap NAME      pointer down on the centre of NAME, a frame, lifted there, a frame
///   down NAME     pointer down on the centre of NAME, a frame
///   up            the held pointer is lifted where it is, a frame
///   enter NAME    the held pointer moves onto the centre of NAME, a frame
///   drag DX DY    the held pointer moves by DX, DY screen pixels (y up), in steps of at most
///                 kDragStepPx, one step per frame (at least three)
///   type NAME TEXT  the input field NAME gets TEXT as if typed: it must be interactable, its
///                 checks apply and its change listeners run
///   key NAME      the key NAME (space, return, escape, up, down, w, s) is pressed, a frame
/// A missing or inactive NAME fails the script with exit 1 and says which.
void RegisterUiAutomation(Engine& engine);

/// Most screen pixels the `drag` command moves the pointer in one frame.
inline constexpr float kDragStepPx = 24.0f;

/// The object a script names: an object name, or a path "a/b/c" whose first part is an object
/// name and whose rest is found below it. Among objects of the same name an active one wins, then
/// the first created. Null when there is none, with the reason in `error`.
GameObject* FindNamedObject(std::string_view nameOrPath, std::string& error);

/// The active object NAME on an active screen canvas: what the pointer commands act on (the
/// autoplay driver aims at the same). Null when there is none, with the reason in `error`.
GameObject* FindActiveWidget(std::string_view nameOrPath, std::string& error);

/// Screen pixels of the centre of `widget` as it is laid out now: where the commands press.
Vector2 WidgetCentre(GameObject& widget);

/// The `ui` state: for every named object with a rectangle on a canvas, `active` (in the
/// hierarchy) and, by what it carries, `interactable` (buttons and other controls), `text`
/// (texts and input fields), `fill` (images), `value` (sliders). Names repeat across gear
/// layouts: the active object of a name is reported, else the first created.
nlohmann::json UiState();

}  // namespace rl
