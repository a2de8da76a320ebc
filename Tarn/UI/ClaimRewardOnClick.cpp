/*
 * Claims the level's reward once, shows it and reloads the scene. A click on the button, or a
 * pointer press when `_isButton` is off, starts Claim, which goes one of two ways: the coin bunch,
 * whose callback continues in AfterBunch, or the popup, which may wait and pay first. Both end in
 * ReloadScene. Payment is guarded apart from the claim: ApplyRewardIfNeeded also runs on the
 * SceneLoading message, so a reward not yet paid is paid when a scene loads.
 */
#include "Tarn/UI/ClaimRewardOnClick.h"

#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Wait.h"
#include "Engine/Log/Log.h"
#include "Engine/Tweening/ComponentTweens.h"
#include "Engine/Tweening/Tweening.h"
#include "Engine/UI/UiGraphic.h"
#include "Engine/UI/UiText.h"
#include "Engine/UI/WorldText.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/Level.h"
#include "Tarn/Core/SceneLoader.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/UI/FlyingUISpawner.h"
#include "Tarn/UI/TextLabel.h"
#include "Tarn/Utilities/GameplaySugar.h"
#include "Tarn/Utilities/TarnInput.h"

namespace Tarn {

using Tarn::Utilities::CommonGameplayFacade;
using Tarn::Utilities::GameplaySugar;

void ClaimRewardOnClick::Reflect(Engine::TypeBuilder<ClaimRewardOnClick>& t) {
    t.Field("_isButton", &ClaimRewardOnClick::_isButton, "claim with the button on this object (off: any press of the primary pointer claims)")
        .Field("_isBunchEffect", &ClaimRewardOnClick::_isBunchEffect, "claim with the coin bunch (off: with the popup)")
        .Field("_showClaimAnimation", &ClaimRewardOnClick::_showClaimAnimation, "popup: hide the body, wait and pay before leaving")
        .Field("_showBillAnimation", &ClaimRewardOnClick::_showBillAnimation, "popup: also show the bill image")
        .Field("_bunchPopup", &ClaimRewardOnClick::_bunchPopup, "coin bunch: popup shown with the reward text")
        .Field("_body", &ClaimRewardOnClick::_body, "window part that fades out on claim; the coins start from it")
        .Field("_rewardEffect", &ClaimRewardOnClick::_rewardEffect, "popup: effect shown on claim")
        .Field("_popupLabel", &ClaimRewardOnClick::_popupLabel, "popup: the label that shows the reward")
        .Field("_popup", &ClaimRewardOnClick::_popup, "popup shown on claim")
        .Field("_rawImage", &ClaimRewardOnClick::_rawImage, "popup: the bill image")
        .Method("ApplyRewardIfNeeded", &ClaimRewardOnClick::ApplyRewardIfNeeded)
        .Validate([](const ClaimRewardOnClick& c, std::vector<std::string>& problems) {
            // An empty label passes this check; Claim raises an error for it, and only on the
            // popup way.
            if (c._popupLabel && !Tarn::UI::TextLabel::IsText(c._popupLabel.Get()))
                problems.push_back("_popupLabel refers to " + c._popupLabel->ToString() + ", which is not a text label");
        });
}

void ClaimRewardOnClick::OnFirstFrame() {
    // No owner: RemoveSubscriber never takes it away; the handle guard skips a destroyed claim.
    if (Tarn::Core::GameStateMachine* machine = CommonGameplayFacade::_stateMachine())
        machine->On<Tarn::Core::SceneLoading>([this] { ApplyRewardIfNeeded(); }, nullptr, this);
}

void ClaimRewardOnClick::OnFrame() {
    // Later presses call Claim as well and end at its `_isClaimed` check.
    if (!_isButton && Tarn::Utilities::TarnInput::IsMousePressed()) Claim();
}

void ClaimRewardOnClick::OnClick() {
    if (_isButton) Claim();
}

// Read from the level anew for the text and for the payment, so the two agree only while the
// level's reward stays the same in between.
float ClaimRewardOnClick::Reward() {
    const Tarn::Gameplay::Level* level = CommonGameplayFacade::_level();
    if (!level) throw Engine::NullHandleError("ClaimRewardOnClick found no Level for the reward");
    return level->Reward();
}

void ClaimRewardOnClick::ApplyRewardIfNeeded() {
    if (_isRewarded) return;
    // Set before paying, so that the claim and the SceneLoading handler can't both pay.
    _isRewarded = true;
    Tarn::Databases::GameProgressionDatabase* db = CommonGameplayFacade::_db();
    if (!db) throw Engine::NullHandleError("ClaimRewardOnClick found no GameProgressionDatabase to pay the reward to");
    db->PayReward(Tarn::Databases::GameProgressionDatabase::Coins(Reward()));
}

void ClaimRewardOnClick::HideGraphics(Engine::SceneObject& root, bool killTweens) {
    for (Engine::UiGraphic* graphic : root.FindAllInChildren<Engine::UiGraphic>()) {
        // A tween still running on the graphic could go on changing its alpha after the fade.
        if (killTweens) Engine::Tweening::Kill(*graphic, false);
        Engine::Tweening::Fade(*graphic, 0, 0);
    }
}

void ClaimRewardOnClick::ReloadScene() {
    Tarn::Core::SceneLoader* loader = CommonGameplayFacade::_sceneLoader();
    if (!loader) throw Engine::NullHandleError("ClaimRewardOnClick found no SceneLoader");
    loader->ReloadCurrentScene();
}

Engine::Task ClaimRewardOnClick::Claim() {
    if (_isClaimed) co_return;
    // Set before the first wait, so a second click during the animation does nothing.
    _isClaimed = true;
    // The component may be destroyed while the coroutine waits; after each wait this handle tells
    // whether members may still be used.
    const Engine::Ptr<ClaimRewardOnClick> self(this);

    if (_isBunchEffect) {
        if (Engine::SceneObject* popup = _bunchPopup.Get()) {
            GameplaySugar::On(popup);
            // UiText is tried first and WorldText only when there is none; a popup with neither is
            // shown without the reward.
            if (auto* text = popup->FindInChildren<Engine::UiText>())
                text->SetText(Engine::Text::Format("+{0}", Reward()));
            else if (auto* world = popup->FindInChildren<Engine::WorldText>())
                world->SetText(Engine::Text::Format("+{0}", Reward()));
        }
        Engine::SceneObject* body = _body.Get();
        if (!body) throw Engine::NullHandleError("ClaimRewardOnClick on " + sceneObject().name() + " has no _body for the coins");
        // Hides the graphics only: the body's transform is still needed below as the starting
        // point of the coins.
        HideGraphics(*body, true);
        FlyingUISpawner* spawner = CommonGameplayFacade::_flyingSpawner();
        if (!spawner) throw Engine::NullHandleError("ClaimRewardOnClick found no FlyingUISpawner for the coins");
        // The callback may come after this component is gone, so it holds the handle and tests it
        // instead of relying on `this`.
        spawner->SpawnBunch(body->transform().position(), [self] {
            if (self) self->AfterBunch();
        });
        // AfterBunch does the payment and the reload; going on here would run the popup way too.
        co_return;
    }

    GameplaySugar::On(_rewardEffect.Get());
    if (_showBillAnimation) GameplaySugar::On(_rawImage.Get());
    GameplaySugar::On(_popup.Get());
    const Tarn::UI::TextLabel label(_popupLabel.Get());
    if (!label) throw Engine::NullHandleError("ClaimRewardOnClick on " + sceneObject().name() + " has no _popupLabel for the reward");
    label.SetText(Engine::Text::Format("+{0}", Reward()));
    // Without the animation nothing is paid here: the reload follows directly and payment is left
    // to the SceneLoading handler. With it, payment comes after 0.3 and the reload after 2 more,
    // 2.3 in all.
    if (_showClaimAnimation) {
        if (Engine::SceneObject* body = _body.Get()) HideGraphics(*body, false);
        co_await Engine::Delay(0.3f);
        if (!self) co_return;
        ApplyRewardIfNeeded();
        co_await Engine::Delay(2);
        if (!self) co_return;
    }
    ReloadScene();
}

Engine::Task ClaimRewardOnClick::AfterBunch() {
    // A coroutine of its own with its own wait, so it needs its own handle.
    const Engine::Ptr<ClaimRewardOnClick> self(this);
    // Paid before the wait, so the reward is kept even if the component is destroyed during it.
    ApplyRewardIfNeeded();
    co_await Engine::Delay(0.5f);
    if (!self) co_return;
    ReloadScene();
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::ClaimRewardOnClick, Tarn::UI::TarnButtonListener)
