/*
 * Keeps a number within two bounds and shows it through the anchors or fill amount of other
 * rectangles. The value setters, the bound setters and pointer input all end in Set, which
 * constrains the number, redraws and then raises Changed if asked to. Pointer input first turns a
 * screen position into a fraction of the fill area, and UpdateVisuals does the reverse, turning
 * the value into a fraction along one axis.
 */
#include "Engine/UI/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/UI/PointerEvent.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"

namespace Engine {

namespace {
// Runs during static initialization for its side effect; nothing reads the constant. The numbers
// must stay equal to the enumerators' order in SliderDirection.
[[maybe_unused]] const bool enumsRegistered = [] {
    RegisterEnum<SliderDirection>({{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    return true;
}();

bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

ENGINE_REGISTER(UiSlider, Component)

void UiSlider::Reflect(TypeBuilder<UiSlider>& type) {
    // The fields bind straight to the private members, so a value set this way bypasses the
    // setters; OnCreated constrains it afterwards.
    type.Field("minValue", &UiSlider::_minValue, "the value at the start of the slider")
        .Field("maxValue", &UiSlider::_maxValue,
               "the value at its end; equal to minValue shows the slider empty")
        .Field("value", &UiSlider::_value, "the starting value; kept between minValue and maxValue")
        .Field("wholeNumbers", &UiSlider::_wholeNumbers, "the value is rounded to a whole number")
        .Field("direction", &UiSlider::_direction,
               "which way the fill grows from minValue to maxValue: LeftToRight, RightToLeft, BottomToTop, "
               "TopToBottom")
        .Field("fillRect", &UiSlider::_fillRect,
               "rectangle showing the filled part: the slider sets its anchors (or, with a Filled image on it, "
               "the image's fill amount); its parent is the area a press or drag maps onto. Unset: no fill, a "
               "press maps onto the slider's own rectangle")
        .Field("handleRect", &UiSlider::_handleRect,
               "rectangle anchored at the value's place along the slider; unset: no handle")
        .Field("interactable", &UiSlider::_interactable,
               "pressing and dragging sets the value (also needs the UI groups above to allow it); off: only code "
               "sets it");
}

UiRect* UiSlider::fillRect() const { return _fillRect.Get(); }
UiRect* UiSlider::handleRect() const { return _handleRect.Get(); }

void UiSlider::SetFillRect(UiRect* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void UiSlider::SetHandleRect(UiRect* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

float UiSlider::Constrain(float v) const {
    // A NaN would pass through the clamp and differ from every stored value, so it becomes the
    // minimum first.
    if (std::isnan(v)) v = _minValue;
    // Ordering the bounds here lets minValue be the larger one: with 10 and 0 the value is still
    // held within 0..10.
    v = Math::Clamp(v, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    if (_wholeNumbers) v = std::round(v);
    return v;
}

void UiSlider::Set(float v, bool notify) {
    v = Constrain(v);
    bool changed = v != _value;
    _value = v;
    // Redraws even when the value stays the same, since a bound may have moved: 5 in 0..10 sits at
    // 0.5, but at 0.25 once the maximum is 20. It also comes before Changed, so listeners find the
    // value and visuals already up to date.
    UpdateVisuals();
    if (changed && notify) Changed.Raise(v);
}

void UiSlider::SetValue(float v) { Set(v, true); }
void UiSlider::SetValueWithoutNotify(float v) { Set(v, false); }

void UiSlider::SetMinValue(float v) {
    _minValue = v;
    Set(_value, true);
}

void UiSlider::SetMaxValue(float v) {
    _maxValue = v;
    Set(_value, true);
}

void UiSlider::SetWholeNumbers(bool on) {
    _wholeNumbers = on;
    Set(_value, true);
}

void UiSlider::SetDirection(SliderDirection d) {
    _direction = d;
    UpdateVisuals();
}

float UiSlider::normalizedValue() const {
    // Avoids dividing by an empty or nearly empty range.
    if (Math::NearlyEqual(_minValue, _maxValue)) return 0;
    return Math::InverseLerp(_minValue, _maxValue, _value);
}

// The fraction is clamped first, so a drag past either end stops at that end. With bounds 10 and
// 20, 0.25 gives 12.5, which wholeNumbers rounds to 13.
void UiSlider::SetNormalizedValue(float t) { SetValue(Math::LerpUnclamped(_minValue, _maxValue, Math::Clamp01(t))); }

bool UiSlider::IsInteractable() const { return _interactable && UiGroup::InteractableAt(sceneObject()); }

// Spans the fill from the starting edge and puts both handle anchors at the value's place. At
// 0.25, LeftToRight fills 0..0.25 with the handle at 0.25, while RightToLeft fills 0.75..1 with
// the handle at 0.75.
void UiSlider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = Vertical(_direction) ? 1 : 0;
    bool reversed = Reversed(_direction);
    if (UiRect* fill = _fillRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        auto* image = fill->sceneObject().Get<UiImage>();
        if (image && image->imageType() == ImageType::Filled) {
            // A Filled image keeps its rectangle stretched over the whole parent and shows the
            // amount itself; the slider's direction is not passed on to it.
            image->SetFillAmount(n);
        } else if (reversed) {
            lo[axis] = 1 - n;
        } else {
            hi[axis] = n;
        }
        // Anchors are written only when they differ, so an unchanged value causes no layout write.
        if (fill->anchorMin() != lo || fill->anchorMax() != hi) fill->SetAnchors(lo, hi);
    }
    if (UiRect* handle = _handleRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        float at = reversed ? 1 - n : n;
        lo[axis] = hi[axis] = at;
        if (handle->anchorMin() != lo || handle->anchorMax() != hi) handle->SetAnchors(lo, hi);
    }
}

void UiSlider::SetFromPointer(const PointerEvent& e) {
    if (e.button != 0 || !IsInteractable()) return;
    // The fill's parent is the area the value spans; without a fill, the slider's own rectangle.
    UiRect* area = _fillRect ? _fillRect->parentRect() : nullptr;
    if (!area) area = Get<UiRect>();
    if (!area) return;
    Vec2 local;
    if (!area->ScreenToLocal(e.position, local)) return;
    Rect r = area->rect();
    int axis = Vertical(_direction) ? 1 : 0;
    float extent = axis ? r.height : r.width;
    if (extent <= 0) return;
    // The rectangle's origin need not be zero: with r.x at -50 and a width of 200, a local x of 0
    // gives 0.25, or 0.75 when reversed.
    float t = ((axis ? local.y - r.y : local.x - r.x)) / extent;
    if (Reversed(_direction)) t = 1 - t;
    SetNormalizedValue(t);
}

void UiSlider::OnCreated() {
    // Assigned directly instead of through Set, so correcting the starting value raises no
    // Changed.
    _value = Constrain(_value);
    UpdateVisuals();
}

void UiSlider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e); }
void UiSlider::OnDrag(const PointerEvent& e) { SetFromPointer(e); }

}  // namespace Engine
