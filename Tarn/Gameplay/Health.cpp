/*
 * Keeps an object's points, turns damage into a hit reaction or a death, and finally removes the
 * object. Point changes go through CurrentPoints, which also updates the display mirror and
 * notifies listeners. OnCreated has to run first, since it fills the points and finds the unit
 * root used for reporting. A fatal ApplyDamage raises Died and then either calls ImmediateDeath
 * directly or starts GrayFadeoutDeath, which reaches ImmediateDeath after a delay and a shrink.
 */
#include "Tarn/Gameplay/Health.h"

#include <algorithm>
#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Color.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/RenderView.h"
#include "Engine/Tweening/ComponentTweens.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Engine/Tweening/Tweening.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameplaySettings.h"
#include "Tarn/Gameplay/GrayDeathReporter.h"
#include "Tarn/Gameplay/UnitRootView.h"
#include "Tarn/Utilities/GameplaySugar.h"

namespace Tarn::Gameplay {

void Health::Reflect(Engine::TypeBuilder<Health>& t) {
    t.Field("_maxPoints", &Health::_maxPoints, "maximum (and starting) points")
        .Field("_debugCurrentPoints", &Health::_debugCurrentPoints, "mirror of the current points, for display only")
        .Field("_isBlinkOnDamage", &Health::_isBlinkOnDamage, "flash the renderers on a hit that does not kill")
        .Field("_isGrayOnDie", &Health::_isGrayOnDie, "die by the grey fade-out; unit templates need it for their deaths to count")
        .Field("_renderer", &Health::_renderer, "drawable parts that are flashed, tinted or greyed")
        .Field("_hitEffect", &Health::_hitEffect, "template spawned on every hit that does not kill (may be empty)")
        .Field("_deathEffect", &Health::_deathEffect, "template spawned when the object is removed (may be empty)")
        .Method("ApplyDamage", &Health::ApplyDamage)
        .Method("Heal", &Health::Heal);
}

// Stores the value without limiting it, and raises the event even when nothing changed; limits are
// the caller's task.
void Health::CurrentPoints(float value) {
    _currentPoints = value;
    _debugCurrentPoints = value;
    PointsChanged.Raise();
}

void Health::OnCreated() {
    CurrentPoints(_maxPoints);
    _botRoot = UnitRootView::On(sceneObject());
    UnitRootView* root = _botRoot.Get();
    // The material stays null without a unit root or for a unit that is not an enemy, and the
    // renderers then keep their own.
    Engine::Material* enemyMaterial = root && root->IsEnemyUnit() ? root->EnemyMaterial() : nullptr;
    if (enemyMaterial)
        for (const auto& r : _renderer)
            if (Engine::RenderView* view = r.Get()) view->SetMaterial(enemyMaterial);
}

void Health::ApplyDamage(float damagePoints) {
    if (damagePoints <= 0) throw Engine::ArgumentError("Damage points should be positive!");
    // Hits on an object already at or below zero are ignored, so further damage during the grey
    // fade cannot start a second death.
    if (_currentPoints <= 0) return;
    // May go below zero: 10 points and a hit of 15 leave -5, which the test below treats as death.
    CurrentPoints(_currentPoints - damagePoints);
    if (_currentPoints <= 0) {
        // Raised before either death path starts, so listeners still find the object in place.
        Died.Raise();
        if (_isGrayOnDie)
            GrayFadeoutDeath();
        else
            ImmediateDeath();
        return;
    }
    Spawn(_hitEffect);
    // A flash still running is left to finish, so rapid hits do not restart it.
    if (_isBlinkOnDamage && !_colorTween.IsActive()) Blink();
    Damaged.Raise();
}

void Health::Heal(float healPoints) {
    if (healPoints <= 0) throw Engine::ArgumentError("Heal points should be positive!");
    // With a maximum of 100, healing 25 at 90 points gives 100, not 115.
    CurrentPoints(std::min(_currentPoints + healPoints, _maxPoints));
}

void Health::SetMaxPoints(float newMaxPoints, bool needRefill) {
    if (newMaxPoints <= 0) throw Engine::ArgumentError("Max points should be positive!");
    _maxPoints = newMaxPoints;
    // Without a refill the current points stay as they are and PointsChanged is not raised.
    if (needRefill) CurrentPoints(_maxPoints);
}

// An empty or expired template spawns nothing, so callers pass their effect fields unchecked.
void Health::Spawn(const Engine::Ptr<Engine::SceneObject>& effect) {
    Engine::SceneObject* original = effect.Get();
    if (!original) return;
    Engine::Instantiate(*original, transform().position(), transform().rotation(), nullptr);
}

void Health::Blink() {
    // Two yoyo loops of 0.2 seconds go to white and back, 0.4 seconds in all. _colorTween keeps
    // just the last renderer's tween, which can stand for the rest because they start together and
    // last equally long.
    for (const auto& r : _renderer)
        if (Engine::RenderView* view = r.Get())
            _colorTween = Engine::Tweening::MaterialColor(*view, std::string(Engine::Material::kEmissionColor),
                                                          Engine::Color::White(), 0.2f)
                              .SetLoops(2, Engine::Tweening::LoopType::Yoyo);
}

void Health::GrayFadeoutDeath() {
    const auto* settings = Tarn::Utilities::CommonGameplayFacade::_gameData();
    // Without settings the target is transparent black and both times are zero, so the death still
    // runs through the same steps.
    const Engine::Color gray = settings ? settings->grayDeathColor : Engine::Color{0, 0, 0, 0};
    const float fade = settings ? settings->grayDeathDuration : 0;
    const float corpse = settings ? settings->grayCorpseLifetime : 0;

    for (const auto& r : _renderer)
        if (Engine::RenderView* view = r.Get())
            Engine::Tweening::MaterialColor(*view, std::string(Engine::Material::kMainColor), gray, fade);

    // The corpse lies for real seconds, whatever the time scale; the shrink runs in game time.
    Engine::Ptr<Health> self(this);
    // The wait starts together with the fade, not after it: with a fade of 1 and a corpse time of
    // 3, at normal time scale, the body lies grey for about 2 seconds before it shrinks. The
    // object may be removed meanwhile, so the callbacks hold a Ptr and test it instead of
    // capturing this.
    Tarn::Utilities::GameplaySugar::AfterCall(corpse, [self] {
        Health* health = self.Get();
        if (!health) return;
        Engine::Tweening::Scale(health->transform(), 0.0f, 0.3f).OnComplete([self] {
            if (Health* h = self.Get()) h->ImmediateDeath();
        }, health);
    });

    // Reported at once, without waiting for the corpse to disappear; an object without a unit root
    // is not reported.
    if (UnitRootView* root = _botRoot.Get()) GrayDeathReporter::Report(root->IsEnemyUnit());
}

void Health::ImmediateDeath() {
    // Spawned before the destruction because Spawn reads this object's position and rotation.
    Spawn(_deathEffect);
    Engine::Destroy(&sceneObject());
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::Health, Engine::Component)
