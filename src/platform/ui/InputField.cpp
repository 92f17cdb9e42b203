/*
 * Text set through the methods passes through Filter, and EndEdit hands the stored result to the
 * listeners. SubmitText and EndEdit do nothing while the field is not interactable, but SetText
 * works regardless.
 */
#include "platform/ui/InputField.h"

#include <cctype>

namespace platform {

InputField::InputField(const InputField& other)
    : Component(other), _text(other._text), _contentType(other._contentType),
      _interactable(other._interactable) {}

void InputField::SetText(const std::string& text) { _text = Filter(text); }

void InputField::SetContentType(InputContentType type) {
    _contentType = type;
    // Characters dropped here are gone: switching back to Standard does not restore them.
    _text = Filter(_text);
}

void InputField::AddEndEditListener(EndEditListener listener) {
    _endEditListeners.push_back(std::move(listener));
}

void InputField::SubmitText(const std::string& text) {
    if (!_interactable) {
        return;
    }
    SetText(text);
    EndEdit();
}

void InputField::EndEdit() {
    if (!_interactable) {
        return;
    }
    // A listener may change the listener list or the text, so the loop works on copies.
    const std::vector<EndEditListener> listeners = _endEditListeners;
    const std::string text = _text;
    for (const EndEditListener& listener : listeners) {
        listener(text);
    }
}

std::string InputField::Filter(const std::string& text) const {
    if (_contentType == InputContentType::Standard) {
        return text;
    }
    // Dropping characters rather than refusing the whole text matches how a
    // keyboard with a number layout behaves: stray keys simply do nothing.
    std::string digits;
    for (const char c : text) {
        // The minus test looks at what was kept so far: "a-1-2" becomes "-12".
        if (std::isdigit(static_cast<unsigned char>(c)) != 0 || (c == '-' && digits.empty())) {
            digits.push_back(c);
        }
    }
    return digits;
}

}  // namespace platform
