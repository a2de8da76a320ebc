#pragma once
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Task.h"
#include "Tarn/UI/TarnButton.h"  // the base holds a handle to it, which users destroy
#include "Tarn/UI/TarnButtonListener.h"

namespace Engine {
class Component;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn {

// The win window's claim: pays the level reward once, with coins flying into the money counter
// (the bunch) or with a popup, and reloads the level. The reward is also paid when the scene is
// left any other way once the window has been shown, so a player who leaves through another
// button never loses it.
class ClaimRewardOnClick : public Tarn::UI::TarnButtonListener {
public:
    static void Reflect(Engine::TypeBuilder<ClaimRewardOnClick>& t);

    bool _isButton = false;            // false: any press of the primary pointer claims
    bool _isBunchEffect = false;       // true: the coin bunch; false: the popup
    bool _showClaimAnimation = false;  // popup: hide the body, wait and pay before leaving
    bool _showBillAnimation = false;   // popup: also show the bill image
    Engine::Ptr<Engine::SceneObject> _bunchPopup;
    Engine::Ptr<Engine::SceneObject> _body;  // fades out on claim; the coins start from it
    Engine::Ptr<Engine::SceneObject> _rewardEffect;
    Engine::Ptr<Engine::Component> _popupLabel;  // a UiText or a WorldText
    Engine::Ptr<Engine::SceneObject> _popup;
    Engine::Ptr<Engine::SceneObject> _rawImage;

    bool IsRewarded() const { return _isRewarded; }
    bool IsClaimed() const { return _isClaimed; }

    void OnFirstFrame() override;
    void OnFrame() override;

    // Pays the level reward unless this claim has paid it already.
    void ApplyRewardIfNeeded();
    // Fire and forget; a second claim does nothing. Errors end it and reach the log.
    Engine::Task Claim();

protected:
    void OnClick() override;

private:
    static float Reward();
    // Every active graphic under `root` becomes transparent at once.
    static void HideGraphics(Engine::SceneObject& root, bool killTweens);
    static void ReloadScene();
    Engine::Task AfterBunch();

    bool _isRewarded = false;
    bool _isClaimed = false;
};

}  // namespace Tarn
