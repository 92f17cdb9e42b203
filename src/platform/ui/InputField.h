#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// What an input field accepts.
enum class InputContentType { Standard, IntegerNumber };

// A one-line text entry. Editing ends when the player confirms (EndEdit);
// the end-of-edit listeners then receive the text. An integer field keeps
// only digits, with one leading minus sign.
class InputField final : public Component {
public:
    using EndEditListener = std::function<void(const std::string&)>;

    static void Describe(TypeSchema<InputField>& schema) {
        schema.Field("_text", &InputField::_text)
            .Field("_contentType", &InputField::_contentType)
            .Field("_interactable", &InputField::_interactable);
    }

    InputField() = default;
    // A copy keeps the text and content type; listeners stay with the original.
    InputField(const InputField& other);

    const std::string& GetText() const { return _text; }
    // Filtered by the content type.
    void SetText(const std::string& text);
    InputContentType ContentType() const { return _contentType; }
    // Re-filters the present text.
    void SetContentType(InputContentType type);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    void AddEndEditListener(EndEditListener listener);
    void RemoveAllEndEditListeners() { _endEditListeners.clear(); }

    // Sets the text as typed and ends editing: the listeners run in the order
    // they were added, from the list as it stood at the call. Nothing happens
    // while the field is not interactable. Exceptions propagate.
    void SubmitText(const std::string& text);
    // Ends editing with the present text.
    void EndEdit();

private:
    std::string Filter(const std::string& text) const;

    std::string _text;
    InputContentType _contentType = InputContentType::Standard;
    bool _interactable = true;
    std::vector<EndEditListener> _endEditListeners;
};

}  // namespace platform
