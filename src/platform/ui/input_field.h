// InputField: an editable one-line text with a content type (any text or whole numbers only),
// a character limit and change listeners. The text it holds is mirrored into its text component,
// which is what the game reads. Typed characters arrive through EventSystem::InjectText while
// the field is focused (a click focuses it); setting the text runs the same checks.
#pragma once

#include "platform/scene/ref.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

#include <string>
#include <string_view>

namespace rl {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType {
    Standard,       // any printable text
    IntegerNumber,  // digits, with one leading minus sign
    DecimalNumber,  // digits, one leading minus sign and one decimal point
    Alphanumeric,   // ASCII letters and digits
  };

  ContentType contentType = ContentType::Standard;
  /// Most characters (code points) kept; 0 means no limit.
  int characterLimit = 0;
  /// Shows the text.
  Ref<Text> textComponent;
  /// Shown while the text is empty.
  Ref<Graphic> placeholder;
  /// Called with the new text whenever it changes.
  UiEvent<const std::string&> onValueChanged;
  /// Called with the text when editing ends (focus lost or Return).
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  /// Keeps the characters the content type allows, up to the limit; notifies when it changed.
  void SetText(std::string_view value);
  /// Typed characters: appended one by one through the same checks.
  void AppendText(std::string_view typed);
  /// Removes the last character.
  void Backspace();
  /// Whether `codePoint` (one UTF-8 character) may follow `before` under the content type.
  bool IsValidCharacter(std::string_view before, std::string_view codePoint) const;

  bool isFocused() const;
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string Filter(std::string_view base, std::string_view added) const;
  void Store(std::string value);
  /// Shows the text in the text component (on change and when enabled, so game code may
  /// still write the label in between).
  void Mirror();
  std::string text_;
};

}  // namespace rl
