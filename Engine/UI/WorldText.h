#pragma once
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Quat.h"
#include "Engine/UI/TextAlignment.h"

namespace Engine {

template <class T>
class TypeBuilder;

// A text label in the 3D scene, outside any canvas: drawn at its transform, `characterSize`
// world units per font unit, facing along the transform's forward axis; with `faceCamera` on it
// takes the rotation of the camera that draws it instead, so it always reads upright and left to
// right (never mirrored), from any side.
class WorldText final : public Component {
public:
    static void Reflect(TypeBuilder<WorldText>& type);

    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }
    float characterSize() const { return _characterSize; }
    void SetCharacterSize(float s) { _characterSize = s; }
    TextAlignment alignment() const { return _alignment; }
    void SetAlignment(TextAlignment a) { _alignment = a; }
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    const std::string& font() const { return _font; }
    void SetFont(std::string name) { _font = std::move(name); }
    bool faceCamera() const { return _faceCamera; }
    void SetFaceCamera(bool on) { _faceCamera = on; }

    // The rotation the text is drawn with by a camera of rotation `camera`.
    Quat DrawRotation(const Quat& camera) const;

private:
    std::string _text;
    int _fontSize = 14;
    float _characterSize = 0.1f;
    TextAlignment _alignment = TextAlignment::MiddleCenter;
    Color _color = Color::White();
    std::string _font;
    bool _faceCamera = false;
};

}  // namespace Engine
