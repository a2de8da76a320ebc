#pragma once
#include <string>

#include "Engine/UI/TextAlignment.h"
#include "Engine/UI/UiGraphic.h"

namespace Engine {

// A text label drawn in the rectangle.
class UiText final : public UiGraphic {
public:
    static void Reflect(TypeBuilder<UiText>& type);

    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // In canvas units; at least 1.
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }
    TextAlignment alignment() const { return _alignment; }
    void SetAlignment(TextAlignment a) { _alignment = a; }
    // The font by resource name; empty for the default font.
    const std::string& font() const { return _font; }
    void SetFont(std::string name) { _font = std::move(name); }
    bool wrap() const { return _wrap; }
    void SetWrap(bool on) { _wrap = on; }

private:
    std::string _text;
    int _fontSize = 14;
    TextAlignment _alignment = TextAlignment::UpperLeft;
    std::string _font;
    bool _wrap = true;
};

}  // namespace Engine
