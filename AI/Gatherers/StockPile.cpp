/*
 * Counts delivered units and shows the total in two ways, an animation parameter and a text label.
 * Add updates both at each unit, while OnFrame only moves the label to the pile's projected screen
 * position. The animator is fetched once on creation; it and the label may each be missing without
 * stopping the count.
 */
#include "AI/Gatherers/StockPile.h"

#include <string>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/UiText.h"

const Engine::AnimationParamId StockPile::Pct = Engine::AnimationController::ParamId("Pct");

void StockPile::Reflect(Engine::TypeBuilder<StockPile>& t) {
    t.Field("_stockpileText", &StockPile::_stockpileText, "label that shows the amount held")
        .Field("_maxHeld", &StockPile::_maxHeld, "units at which the pile shows full (label held/max, fill 1); more are still taken")
        .Field("_animator", &StockPile::_animator, "animation controller on the same object");
    // The count (_gathered) starts again on every enable: state, not authored.
}

void StockPile::OnCreated() { _animator = Get<Engine::AnimationController>(); }

void StockPile::OnEnabled() {
    _gathered = 0;
    Add();
}

void StockPile::Add() {
    ++_gathered;
    // The casts keep the fraction: 500 of 2000 gives 0.25, where integer division would give 0.
    // Above 2000 the clamp holds 1.
    if (Engine::AnimationController* animator = _animator.Get())
        animator->SetParam(Pct, Engine::Math::Clamp01(float(_gathered) / float(_maxHeld)));
    if (Engine::UiText* text = _stockpileText.Get()) text->SetText(std::to_string(_gathered) + "/" + std::to_string(_maxHeld));
}

void StockPile::OnFrame() {
    Engine::UiText* text = _stockpileText.Get();
    Engine::Camera* camera = Engine::Camera::Main();
    // Placed as projected, also when the pile is behind the camera.
    if (text && camera) text->transform().SetPosition(camera->WorldToScreen(transform().position()));
}

ENGINE_REGISTER(StockPile, Engine::Component)
