// Small builders for the game's canvases, so every screen lays out its widgets the same way:
// positions and sizes in canvas units, anchors as fractions of the parent's rectangle.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

#include <string>

namespace rl::game::widgets {

// Anchor points of a parent's rectangle, as fractions of its width and height.
inline constexpr Vector2 kCentre{0.5f, 0.5f};
inline constexpr Vector2 kLeft{0.0f, 0.5f}, kRight{1.0f, 0.5f};
inline constexpr Vector2 kTop{0.5f, 1.0f}, kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f};
inline constexpr Vector2 kBottom{0.5f, 0.0f}, kBottomLeft{0.0f, 0.0f}, kBottomRight{1.0f, 0.0f};

/// A child rectangle anchored at one point of its parent.
RectTransform& Rect(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size);
/// Anchored at the parent's centre, where most of a panel's widgets sit.
RectTransform& Rect(const std::string& name, Transform& parent, Vector2 position, Vector2 size);

/// Fills the parent, inset by `insets` (left, bottom, right, top).
RectTransform& Stretch(const std::string& name, Transform& parent, Vector4 insets = Vector4(0.0f));

/// A picture on `rt`, sliced when its sprite has a border; no sprite draws a plain colour.
Image& AddImage(RectTransform& rt, const char* sprite, Color color, bool raycastTarget = false);
/// The same for a sprite drawn in code rather than loaded by name.
Image& AddImage(RectTransform& rt, Sprite sprite, Color color, bool raycastTarget = false);

Image& Picture(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
               const char* sprite, Color color = Color::White());
Image& Picture(const std::string& name, Transform& parent, Vector2 position, Vector2 size, const char* sprite,
               Color color = Color::White(), bool raycastTarget = false);

/// A one-line text that spills over its box rather than wrapping, and lets taps through.
Text& AddText(RectTransform& rt, std::string text, int size, Color color, TextAnchor alignment, bool bold);

Text& Label(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
            Color color = Color::White(), bool bold = true, TextAnchor alignment = TextAnchor::MiddleCenter);
Text& Label(const std::string& name, Transform& parent, Vector2 position, Vector2 size, int fontSize,
            Color color = Color::White(), bool bold = true, TextAnchor alignment = TextAnchor::MiddleCenter);
/// A label with a fixed text, for texts that are not translated (gear figures, marks, brand names).
Text& Label(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
            std::string text, int fontSize, Color color = Color::White(), bool bold = true);

/// A label filled from line `line` of the language file when the scene starts.
Text& LocalLabel(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                 int fontSize, int line, Color color = Color::White());
Text& LocalLabel(const std::string& name, Transform& parent, Vector2 position, Vector2 size, int fontSize, int line,
                 Color color = Color::White());

/// A caption whose length depends on the language: it shrinks to its box (down to half its size)
/// rather than spill out of it.
Text& FitToBox(Text& caption);

/// A button that darkens a little while pressed.
Button& AddButton(RectTransform& rt);

}  // namespace rl::game::widgets
