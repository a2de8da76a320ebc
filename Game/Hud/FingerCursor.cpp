/*
 * The hand image is hidden on the first frame, then moved to the pointer every frame. Press and
 * release each start a fade and a scale tween on it, so the look changes over time while the
 * position follows at once.
 */
#include "Game/Hud/FingerCursor.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Tweening/ComponentTweens.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Engine/UI/UiImage.h"

void FingerCursor::Reflect(Engine::TypeBuilder<FingerCursor>& t) {
    t.Field("_hand", &FingerCursor::_hand, "UI image of the hand")
        .Field("_followOffset", &FingerCursor::_followOffset, "added to the pointer position")
        .Field("_isAlwaysVisible", &FingerCursor::_isAlwaysVisible, "not read")
        .Field("_scaleDuration", &FingerCursor::_scaleDuration, "seconds of the scale on a press")
        .Field("_scaleTo", &FingerCursor::_scaleTo, "uniform scale on a press")
        .Field("_fadeDuration", &FingerCursor::_fadeDuration, "seconds of the fade on a press")
        .Field("_fadeFrom", &FingerCursor::_fadeFrom, "not read");
}

void FingerCursor::OnFirstFrame() {
    Engine::UiImage* hand = _hand.Get();
    _handTransform = hand ? &hand->transform() : nullptr;
    _startScale = transform().localScale();
    // A fade of zero length, so the hand starts out invisible.
    if (hand) Engine::Tweening::Fade(*hand, 0, 0);
}

void FingerCursor::OnFrame() {
    Engine::UiImage* hand = _hand.Get();
    Engine::Transform* handTransform = _handTransform.Get();
    if (!hand || !handTransform) return;
    const Engine::Vec2 pointer = Engine::Input::PointerPosition();
    // The pointer's coordinates are used directly as the position; depth comes from the offset
    // alone.
    handTransform->SetPosition(Engine::Vec3{pointer.x, pointer.y, 0} + _followOffset);
    if (Engine::Input::Pressed(0)) {
        Engine::Tweening::Fade(*hand, 1, _fadeDuration);
        Engine::Tweening::Scale(*handTransform, Engine::Vec3{_scaleTo, _scaleTo, _scaleTo}, _scaleDuration);
    }
    // Not an else: if press and release fall in the same frame, both pairs of tweens start, the
    // hiding one last.
    if (Engine::Input::Released(0)) {
        Engine::Tweening::Fade(*hand, 0, _fadeDuration);
        Engine::Tweening::Scale(*handTransform, _startScale, _scaleDuration);
    }
}

ENGINE_REGISTER(FingerCursor, Engine::Component)
