// Showing and hiding the widgets a screen keeps, which the editor may have left unset: a missing
// widget is passed over rather than dereferenced.
#pragma once

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <type_traits>

namespace rl::game::widgets {

inline void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

/// Shows or hides a kept object, or the object of a kept component.
template <class T>
void Show(const Ref<T>& widget, bool shown) {
  if constexpr (std::is_same_v<T, GameObject>)
    Show(widget.get(), shown);
  else if (T* component = widget.get())
    Show(&component->gameObject(), shown);
}

/// Whether the player can see `object`: it and all its parents are active. A panel inside a
/// hidden screen does not count as showing, whatever its own flag says.
inline bool Showing(const GameObject* object) {
  return object && object->activeInHierarchy();
}

template <class T>
bool Showing(const Ref<T>& widget) {
  if constexpr (std::is_same_v<T, GameObject>)
    return Showing(widget.get());
  else
    return widget && Showing(&widget->gameObject());
}

}  // namespace rl::game::widgets
