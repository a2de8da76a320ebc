#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ptr.h"

namespace Engine {

template <class T>
class TypeBuilder;
class UiRect;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, shown by a fill rectangle (its anchors span the
// filled part, or, when the fill carries a Filled UiImage, the image's fill amount) and an
// optional handle. When interactable, pressing and dragging on it sets the value.
class UiSlider final : public Component {
public:
    static void Reflect(TypeBuilder<UiSlider>& type);

    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    // Changing a bound keeps the value within the bounds (raising Changed when that moves it).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float value() const { return _value; }
    // Clamped to the bounds (and rounded with wholeNumbers); Changed is raised when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool on);
    SliderDirection direction() const { return _direction; }
    void SetDirection(SliderDirection d);
    UiRect* fillRect() const;
    void SetFillRect(UiRect* rect);
    UiRect* handleRect() const;
    void SetHandleRect(UiRect* rect);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    // Interactable, and so are the UI groups above it.
    bool IsInteractable() const;

    Event<float> Changed;

    void OnCreated() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEvent& e);

    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ptr<UiRect> _fillRect;
    Ptr<UiRect> _handleRect;
    bool _interactable = true;
};

}  // namespace Engine
