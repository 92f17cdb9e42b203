#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace platform {

// A text label. Rich-text tags stay part of the text as written; the
// renderer decides what to make of them. The window draws every label with
// an outline that contrasts with the label's own colour, so it reads on
// whatever lies behind it.
class Text final : public Graphic {
public:
    using Super = Graphic;
    static void Describe(TypeSchema<Text>& schema) {
        schema.Field("_text", &Text::_text).Field("_fontSize", &Text::_fontSize);
    }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int FontSize() const { return _fontSize; }
    // Sizes below 1 are kept at 1.
    void SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }

private:
    std::string _text;
    int _fontSize = 36;
};

}  // namespace platform
