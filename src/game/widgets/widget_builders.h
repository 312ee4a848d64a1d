// Small builders for the game's canvases, so every screen lays out its widgets the same way:
// positions and sizes in canvas units, anchors as fractions of the parent's rectangle.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

#include <string>

namespace rl::game::widgets {

inline constexpr Vector2 kCentre{0.5f, 0.5f};

/// A child rectangle anchored at one point of its parent.
RectTransform& Rect(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size);

/// Fills the parent, inset by `insets` (left, bottom, right, top).
RectTransform& Stretch(const std::string& name, Transform& parent, Vector4 insets = Vector4(0.0f));

/// A picture on `rt`, sliced when its sprite has a border; no sprite draws a plain colour.
Image& AddImage(RectTransform& rt, const char* sprite, Color color, bool raycastTarget = false);

Image& Picture(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
               const char* sprite, Color color = Color::White());

/// A one-line text that spills over its box rather than wrapping, and lets taps through.
Text& AddText(RectTransform& rt, std::string text, int size, Color color, TextAnchor alignment, bool bold);

Text& Label(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
            Color color = Color::White(), bool bold = true, TextAnchor alignment = TextAnchor::MiddleCenter);

/// A label filled from line `line` of the language file when the scene starts.
Text& LocalLabel(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                 int fontSize, int line, Color color = Color::White());

/// A button that darkens a little while pressed.
Button& AddButton(RectTransform& rt);

}  // namespace rl::game::widgets
