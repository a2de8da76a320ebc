/*
 * Restarts the icon's punch tween on request, so that at most one started here runs at a time.
 */
#include "Tarn/UI/FlyingUIIcon.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Tarn/Animations/TweenSugar.h"

namespace Tarn {

void FlyingUIIcon::Reflect(Engine::TypeBuilder<FlyingUIIcon>& t) { t.Method("Punch", &FlyingUIIcon::Punch); }

void FlyingUIIcon::OnCreated() { _originalScale = transform().localScale(); }

void FlyingUIIcon::Punch() {
    // The running tween has to end before the scale is reset, or it could overwrite the new punch.
    if (_punch.IsActive()) {
        _punch.Pause();
        _punch.Kill(false);
    }
    transform().SetLocalScale(_originalScale);
    _punch = Utilities::TweenSugar::PunchUI(transform());
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::FlyingUIIcon, Tarn::Utilities::SmartScript)
