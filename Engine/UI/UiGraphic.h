#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vec2.h"
#include "Engine/UI/Rect.h"

namespace Engine {

template <class T>
class TypeBuilder;
class Canvas;
class UiRect;

// A visible UI element: a coloured rectangle (see UiImage, UiTexture, UiText for what is drawn
// in it). Graphics that are ray-cast targets receive the pointer. Adds a UiRect to its object
// when it has none.
class UiGraphic : public Component {
public:
    static void Reflect(TypeBuilder<UiGraphic>& type);

    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on);

    // A colour multiplied over the authored one by state transitions (a button's pressed tint),
    // so that tints and colour animations of the graphic leave each other alone.
    Color tint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }

    // What is drawn: colour times tint, alpha times the alpha of the UI groups above.
    Color EffectiveColor() const;
    float EffectiveAlpha() const { return EffectiveColor().a; }

    UiRect* rect() const;
    Canvas* canvas() const;

    // Whether a point of the rectangle, in local coordinates, belongs to the graphic (shapes
    // with cut corners answer no near them).
    virtual bool HitTest(Vec2 local, const Rect& rect) const { return rect.Contains(local); }

    void OnEnabled() final;
    void OnDisabled() final;

protected:
    Color _color = Color::White();
    bool _raycastTarget = true;

private:
    friend class UiSystem;
    Color _tint = Color::White();
    int _slot = -1;
    int _targetSlot = -1;
};

}  // namespace Engine
