#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>

#include "Engine/Core/Component.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Log.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Tweening/Tween.h"
#include "Engine/Tweening/Tweening.h"
#include "Tarn/Animations/TweenSugar.h"
#include "Tarn/UI/BorrowedValue.h"
#include "Tarn/UI/PunchMode.h"
#include "Tarn/UI/TextLabel.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn::UI {

// Shows a TrackableValue in a text label while enabled and keeps it current: each change rewrites
// the text (or counts the number there with a tween) and bounces the label or its icon. The value
// is held with its owner's handle, so a scene teardown in any order leaves nothing dangling.
template <class T>
class TrackableValueUI : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<TrackableValueUI>& t) {
        t.Field("_label", &TrackableValueUI::_label, "where the value is written")
            .Field("_icon", &TrackableValueUI::_icon, "optional icon next to the value")
            .Field("_punchMode", &TrackableValueUI::_punchMode, "what bounces on a change")
            .Field("_numericAnimationDuration", &TrackableValueUI::_numericAnimationDuration, "seconds of the counting animation on a change; 0 or less: none")
            .Field("_numericAnimationDelay", &TrackableValueUI::_numericAnimationDelay, "seconds before the counting starts")
            .Validate([](const TrackableValueUI& ui, std::vector<std::string>& problems) {
                if (ui._label && !TextLabel::IsText(ui._label.Get()))
                    problems.push_back("_label refers to " + ui._label->ToString() + ", which is not a text label");
            });
    }

    Engine::Ptr<Engine::Component> _label;  // a UiText or a WorldText
    Engine::Ptr<Engine::Transform> _icon;
    PunchMode _punchMode = PunchMode::Icon;
    float _numericAnimationDuration = -1;  // above 0: count to each new value over that long
    float _numericAnimationDelay = 0;      // below 0 counts as 0

    // Where the value lives, with the object that owns it; empty when there is none.
    virtual BorrowedValue<T> FindTrackable() = 0;

    void OnEnabled() override {
        _trackable = FindTrackable();
        Tarn::Common::TrackableValue<T>* value = _trackable.Get();
        if (!value) {
            Engine::Log::Error(Type().name() + " on " + sceneObject().name() + " found no value to show");
            return;
        }
        if (Engine::Transform* icon = _icon.Get()) _iconOriginalLocalScale = icon->localScale();
        if (Engine::Component* label = _label.Get()) _labelOriginalLocalScale = label->transform().localScale();
        _timeSinceStart = Engine::Time::Now();
        value->Changed.Add(this, &TrackableValueUI::Redraw);
        Redraw(value->Value());
    }

    void OnDisabled() override {
        if (Tarn::Common::TrackableValue<T>* value = _trackable.Get())
            value->Changed.Remove(this, &TrackableValueUI::Redraw);
    }

    void Redraw(T newValue) {
        if (_numericAnimationDuration > 0) {
            CountTo(newValue);
            return;
        }
        WriteText(ValueToText(newValue));
        if (CanPunch()) Punch();
    }

    // The end value of the last count, where the next one starts.
    float LastDesired() const { return _lastDesired; }
    Engine::Tweening::Tween PunchTween() const { return _punchTween; }

protected:
    virtual std::string ValueToText(T value) {
        if constexpr (std::is_same_v<T, std::string>) return value;
        else return Engine::Text::Of(value);
    }
    virtual std::string FloatToText(float value) { return Engine::Text::Number(Tarn::Utilities::TarnMath::Round(value)); }

private:
    bool CanPunch() const { return Engine::Time::Now() - _timeSinceStart > 0.1f && _punchMode != PunchMode::None; }

    void WriteText(std::string text) {
        const TextLabel label(_label.Get());
        // Logged rather than thrown: the writer of the value is not to blame for a broken label.
        if (!label) {
            Engine::Log::Error(Type().name() + " on " + sceneObject().name() + " has no text label to write to");
            return;
        }
        label.SetText(std::move(text));
    }

    void CountTo(T newValue) {
        float end = 0;
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, int32_t> ||
                      std::is_same_v<T, int64_t>)
            end = static_cast<float>(newValue);
        else
            throw Engine::InvalidOperationError("If you want numeric animation, label also should be float or int!");
        // From the last end value, not from what is shown: a count still running is not stopped.
        auto current = std::make_shared<float>(_lastDesired);
        _lastDesired = end;
        Engine::Tweening::To(
            *this, [current] { return *current; },
            [this, current](float v) {
                *current = v;
                WriteText(FloatToText(v));
            },
            end, _numericAnimationDuration)
            .SetDelay(std::max(_numericAnimationDelay, 0.0f))
            .OnComplete([this] { Punch(); }, this);
    }

    void Punch() {
        Engine::Transform* target = nullptr;
        if (_punchMode == PunchMode::Icon || _punchMode == PunchMode::Both) {
            if (Engine::Transform* icon = _icon.Get()) {
                icon->SetLocalScale(_iconOriginalLocalScale);
                target = icon;
            }
        }
        if (_punchMode == PunchMode::Label || _punchMode == PunchMode::Both) {
            if (Engine::Component* label = _label.Get()) {
                label->transform().SetLocalScale(_labelOriginalLocalScale);
                target = &label->transform();
            }
        }
        if (_punchTween.IsActive()) _punchTween.Kill(false);
        _punchTween = target ? Tarn::Utilities::TweenSugar::PunchUI(*target) : Engine::Tweening::Tween{};
    }

    BorrowedValue<T> _trackable;
    Engine::Vec3 _iconOriginalLocalScale{0, 0, 0};
    Engine::Vec3 _labelOriginalLocalScale{0, 0, 0};
    float _timeSinceStart = 0;
    float _lastDesired = 0;
    Engine::Tweening::Tween _punchTween;
};

}  // namespace Tarn::UI
