/*
 * Sends both set and typed text through one filter, then stores, mirrors and notifies in one
 * place: SetText, AppendText and Backspace all end in Store. Focus is not held here; the current
 * event system owns it, and the field hands itself over on a click and gives the focus back when
 * disabled.
 */
#include "platform/ui/input_field.h"

#include "platform/scene/game_object.h"

namespace rl {

namespace {
int CodePoints(std::string_view s) {
  return RichText::VisibleLength(s, false);
}
}  // namespace

bool InputField::IsValidCharacter(std::string_view before, std::string_view cp) const {
  if (cp.size() == 1 && static_cast<unsigned char>(cp[0]) < 0x20) return false;  // control characters
  if (cp.size() == 1 && cp[0] == 0x7f) return false;
  // A multi-byte character becomes '\0' here and fails every ASCII test below, so only Standard
  // accepts it.
  const char c = cp.size() == 1 ? cp[0] : '\0';
  const bool digit = c >= '0' && c <= '9';
  switch (contentType) {
    case ContentType::Standard:
      return true;
    case ContentType::IntegerNumber:
      return digit || (c == '-' && before.empty());
    case ContentType::DecimalNumber:
      return digit || (c == '-' && before.empty()) || (c == '.' && before.find('.') == std::string_view::npos);
    case ContentType::Alphanumeric:
      return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  return false;
}

std::string InputField::Filter(std::string_view base, std::string_view added) const {
  // The base is taken as already valid; only the added characters are checked, each against the
  // text built so far.
  std::string out(base);
  int count = CodePoints(out);
  for (size_t i = 0; i < added.size();) {
    const size_t n = RichText::CodePointLength(added, i);
    std::string_view cp = added.substr(i, n);
    i += n;
    if (characterLimit > 0 && count >= characterLimit) break;
    // A refused character is skipped without ending the loop: for IntegerNumber, "1a-2" added to
    // an empty base gives "12".
    if (!IsValidCharacter(out, cp)) continue;
    out.append(cp);
    ++count;
  }
  return out;
}

void InputField::Store(std::string value) {
  // This must be compared before the move below. Listeners run last, when text_ and the label
  // already agree.
  const bool changed = value != text_;
  text_ = std::move(value);
  Mirror();
  if (changed) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string_view value) {
  Store(Filter("", value));
}

void InputField::AppendText(std::string_view typed) {
  if (!IsInteractable()) return;
  Store(Filter(text_, typed));
}

void InputField::Backspace() {
  if (!IsInteractable() || text_.empty()) return;
  size_t last = 0;
  // Steps by whole code points so that last ends on the start of the final one; dropping a single
  // byte could split a character.
  for (size_t i = 0; i < text_.size(); i += RichText::CodePointLength(text_, i)) last = i;
  Store(text_.substr(0, last));
}

void InputField::Mirror() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->gameObject().SetActive(text_.empty());
}

bool InputField::isFocused() const {
  return EventSystem::current() && EventSystem::current()->focusedField() == this;
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (EventSystem* es = EventSystem::current()) es->SetFocusedField(this);
}

void InputField::DeactivateInputField() {
  if (!isFocused()) return;
  EventSystem::current()->SetFocusedField(nullptr);
}

void InputField::OnPointerClick(PointerEventData&) {
  ActivateInputField();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Mirror();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace rl
