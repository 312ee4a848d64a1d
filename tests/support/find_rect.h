// Finds a widget a test needs by its path, failing the test with the path instead of crashing the
// binary when the layout lost it.
#pragma once

#include "platform/ui/rect_transform.h"

#include <stdexcept>
#include <string>

namespace rl::testing {

inline RectTransform& FindRect(const Transform& parent, const std::string& path) {
  Transform* found = parent.Find(path);
  RectTransform* rect = found ? RectTransform::Of(*found) : nullptr;
  if (!rect) throw std::runtime_error("no widget '" + path + "' under '" + parent.gameObject().name + "'");
  return *rect;
}

}  // namespace rl::testing
