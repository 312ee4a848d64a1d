/*
 * Builds canvas widgets in code: a rectangle object is created under its parent, then an image,
 * text or button component is added to it. The picture and label builders go through AddImage and
 * AddText, so a default changed there reaches them all. Overloads without an anchor use the
 * parent's centre. Each builder returns a reference to what it made or changed, so the caller can
 * adjust it further.
 */
#include "game/widgets/widget_builders.h"

#include "game/localization/localized_text.h"
#include "platform/scene/game_object.h"

#include <algorithm>

namespace rl::game::widgets {

// Both anchors meet in one point, so `sizeDelta` is the widget's plain size and does not follow
// the parent's.
RectTransform& Rect(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create<RectTransform>(name, &parent);
  RectTransform& rt = *RectTransform::Of(go->transform());
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return rt;
}

RectTransform& Rect(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
  return Rect(name, parent, kCentre, position, size);
}

// Starts as a centred rectangle of no size, then spreads the anchors to opposite corners. The
// right and top insets are negated because they run inwards from the upper right corner: insets
// (10, 20, 30, 40) give offsets (10, 20) and (-30, -40).
RectTransform& Stretch(const std::string& name, Transform& parent, Vector4 insets) {
  RectTransform& rt = Rect(name, parent, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
  rt.anchorMin = {0.0f, 0.0f};
  rt.anchorMax = {1.0f, 1.0f};
  rt.SetOffsetMin({insets.x, insets.y});
  rt.SetOffsetMax({-insets.z, -insets.w});
  return rt;
}

Image& AddImage(RectTransform& rt, const char* sprite, Color color, bool raycastTarget) {
  return AddImage(rt, sprite ? Sprite::Load(sprite) : Sprite(), color, raycastTarget);
}

Image& AddImage(RectTransform& rt, Sprite sprite, Color color, bool raycastTarget) {
  auto* image = rt.gameObject().AddComponent<Image>();
  image->sprite = std::move(sprite);
  // Read from the image's own sprite, since the parameter has just been moved from. A border on
  // any one side is enough for slicing.
  image->type = image->sprite.border != Vector4(0.0f) ? Image::Type::Sliced : Image::Type::Simple;
  image->color = color;
  image->raycastTarget = raycastTarget;
  return *image;
}

// This overload has no raycast parameter, so its pictures keep AddImage's default and let taps
// through.
Image& Picture(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
               const char* sprite, Color color) {
  return AddImage(Rect(name, parent, anchor, position, size), sprite, color);
}

Image& Picture(const std::string& name, Transform& parent, Vector2 position, Vector2 size, const char* sprite,
               Color color, bool raycastTarget) {
  return AddImage(Rect(name, parent, position, size), sprite, color, raycastTarget);
}

Text& AddText(RectTransform& rt, std::string text, int size, Color color, TextAnchor alignment, bool bold) {
  auto* label = rt.gameObject().AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  label->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
  label->horizontalOverflow = HorizontalWrapMode::Overflow;
  label->verticalOverflow = VerticalWrapMode::Overflow;
  label->raycastTarget = false;
  return *label;
}

// The text starts empty; the caller or a component on the same object fills it in.
Text& Label(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
            Color color, bool bold, TextAnchor alignment) {
  return AddText(Rect(name, parent, anchor, position, size), "", fontSize, color, alignment, bold);
}

Text& Label(const std::string& name, Transform& parent, Vector2 position, Vector2 size, int fontSize, Color color,
            bool bold, TextAnchor alignment) {
  return Label(name, parent, kCentre, position, size, fontSize, color, bold, alignment);
}

Text& Label(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
            std::string text, int fontSize, Color color, bool bold) {
  return AddText(Rect(name, parent, anchor, position, size), std::move(text), fontSize, color, TextAnchor::MiddleCenter,
                 bold);
}

Text& LocalLabel(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                 int fontSize, int line, Color color) {
  Text& label = Label(name, parent, anchor, position, size, fontSize, color);
  label.gameObject().AddComponent<LocalizedText>()->textInteger = line;
  // Some languages say it longer: such a line shrinks to its rectangle's width rather than spill out.
  label.resizeTextForBestFit = true;
  label.resizeTextMaxSize = fontSize;
  // Multiplied before dividing, as 6 / 10 alone is 0 in integers: size 24 may shrink to 14. The
  // floor of 1 matters for size 1, which would otherwise give 0.
  label.resizeTextMinSize = std::max(1, fontSize * 6 / 10);
  return label;
}

Text& LocalLabel(const std::string& name, Transform& parent, Vector2 position, Vector2 size, int fontSize, int line,
                 Color color) {
  return LocalLabel(name, parent, kCentre, position, size, fontSize, line, color);
}

// The current font size becomes the upper limit, so set it before calling; a later change does not
// move the limits. The lower one rounds down: 25 gives 12.
Text& FitToBox(Text& caption) {
  caption.resizeTextForBestFit = true;
  caption.resizeTextMaxSize = caption.fontSize;
  caption.resizeTextMinSize = caption.fontSize / 2;
  return caption;
}

// Only the pressed colour differs from the component's defaults.
Button& AddButton(RectTransform& rt) {
  auto* button = rt.gameObject().AddComponent<Button>();
  button->colors.pressedColor = {0.8f, 0.8f, 0.8f, 1.0f};
  return *button;
}

}  // namespace rl::game::widgets
