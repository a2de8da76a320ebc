/*
 * Drives a slider from the events of one Health, so nothing is polled per frame. Enabling
 * subscribes the handlers, the first frame fills the slider, and from then on PointsChanged moves
 * it while Damaged shows the bar and starts the countdown to its fade. The countdown routine and
 * the fade tween are kept in fields because the next hit has to cancel whichever is running.
 */
#include "Tarn/Gameplay/HealthBar.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Wait.h"
#include "Engine/Math/Color.h"
#include "Engine/Tweening/ComponentTweens.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiSlider.h"
#include "Tarn/Gameplay/Health.h"
#include "Tarn/Gameplay/UnitRootView.h"

namespace Tarn::Gameplay {

void HealthBar::Reflect(Engine::TypeBuilder<HealthBar>& t) {
    t.Field("targetHealth", &HealthBar::targetHealth, "the Health shown")
        .Field("fill", &HealthBar::fill, "the slider's fill image")
        .Field("slider", &HealthBar::slider, "the slider that shows the points")
        .Field("canvasAlpha", &HealthBar::canvasAlpha, "group whose alpha shows or hides the bar; its object is the bar's root");
}

void HealthBar::OnCreated() {
    _botRoot = UnitRootView::On(sceneObject());
    Engine::UiImage* image = fill.Get();
    if (!image) return;
    const Engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // Red is the fallback: without a UnitRootView to tell the sides apart, the bar keeps it.
    image->SetColor(red);
    if (UnitRootView* root = _botRoot.Get()) image->SetColor(root->IsEnemyUnit() ? red : green);
}

void HealthBar::OnEnabled() {
    Health* health = targetHealth.Get();
    if (!health) return;
    health->PointsChanged.Add(this, &HealthBar::UpdateSlider);
    health->Damaged.Add(this, &HealthBar::UpdateDamageBar);
    health->Died.Add(this, &HealthBar::OffCanvas);
}

void HealthBar::OnFirstFrame() { InitSlider(); }

void HealthBar::OnDestroyed() {
    Health* health = targetHealth.Get();
    if (!health) return;
    health->PointsChanged.Remove(this, &HealthBar::UpdateSlider);
    health->Damaged.Remove(this, &HealthBar::UpdateDamageBar);
    health->Died.Remove(this, &HealthBar::OffCanvas);
}

void HealthBar::InitSlider() {
    Health* health = targetHealth.Get();
    Engine::UiSlider* s = slider.Get();
    if (!health || !s) return;
    s->SetMaxValue(health->MaxPoints());
    // Starts full from the maximum, so it does not depend on the current points being filled in
    // yet.
    s->SetValue(health->MaxPoints());
}

void HealthBar::UpdateSlider() {
    Health* health = targetHealth.Get();
    Engine::UiSlider* s = slider.Get();
    if (!health || !s) return;
    s->SetValue(health->CurrentPoints());
    s->SetMaxValue(health->MaxPoints());
}

void HealthBar::UpdateDamageBar() {
    // A fade still running would go on lowering the alpha that is set to 1 below.
    if (_currentTween.IsActive()) _currentTween.Kill();
    if (Engine::UiGroup* group = canvasAlpha.Get()) group->SetAlpha(1);
    // Restarts the wait: hits at 0 s and 2 s start the fade at 5 s, not at 3 s.
    if (_uiHealthRoutine.IsRunning()) StopRoutine(_uiHealthRoutine);
    _uiHealthRoutine = StartRoutine(HealthBarStatus());
}

Engine::Routine HealthBar::HealthBarStatus() {
    co_await Engine::Wait(3);
    // The group is looked up after the wait, since it may have been destroyed meanwhile.
    if (Engine::UiGroup* group = canvasAlpha.Get()) _currentTween = Engine::Tweening::Fade(*group, 0, 1.5f);
}

void HealthBar::OffCanvas() {
    if (Engine::UiGroup* group = canvasAlpha.Get()) group->sceneObject().SetActive(false);
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::HealthBar, Engine::Component)
