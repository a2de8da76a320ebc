#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Tweening/Tween.h"

#include <string>

namespace Engine {
class SceneObject;
class UiButton;
class UiGroup;
class UiText;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace HaldenScripts {
class Linker;
}

// The in-level HUD: the purchase buttons and their prices during the merge stage, the launch
// strip from fight start, the counters of both sides from the first launch to the end, and the
// lose money on defeat.
class UIManager : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<UIManager>& t);

    Engine::Ptr<Engine::UiButton> meleeBtn;   // buys a melee unit
    Engine::Ptr<Engine::UiButton> archerBtn;  // buys a ranged unit
    Engine::Ptr<Engine::SceneObject> mergePanel;
    Engine::Ptr<Engine::UiGroup> boatScroll;  // the launch strip
    Engine::Ptr<Engine::UiGroup> fightInfo;   // the counters
    Engine::Ptr<Engine::UiText> enemyCountText;
    Engine::Ptr<Engine::UiText> greenCountText;
    Engine::Ptr<Engine::UiText> meleePrice;
    Engine::Ptr<Engine::UiText> archerPrice;
    Engine::Ptr<Engine::UiText> moneyLoseText;
    // The look of a purchase price the player can and cannot pay.
    Engine::Color priceColor{1, 0.902f, 0.502f, 1};
    Engine::Color priceUnaffordableColor{1, 0.32f, 0.28f, 1};
    // FIGHT with an empty board: the button shakes and the message shows for a moment.
    Engine::Ptr<Engine::SceneObject> fightBtn;
    Engine::Ptr<Engine::UiText> fightMessage;
    Engine::Ptr<Engine::SceneObject> fightMessageBox;  // shown with the message (default: the text's object)
    std::string nothingToFightText = "Buy a unit first!";

private:
    Engine::Ptr<HaldenScripts::Linker> _linker;

public:
    // Shows the match controller's current prices.
    void UpdatePrice();
    void MeleeBtnStatus(bool active);
    void RangeBtnStatus(bool active);
    void InactiveSpawnBtn();
    void ActiveSpawnBtn();
    // Refreshes the counters a moment later, once the deaths and launches of this instant are in.
    void UpdateCountDelay();

    // Handlers of the match controller's events.
    void StartFight();
    void AttackFirstBoat();
    void UpdateCountUnits(bool enemy, bool building);
    void OffFightInfo();
    void ShowLoseMoney();
    void DelayMergeStage();
    void NothingToFight();
    void HideFightMessage();
    // Whether the empty-board message is up, and whether the fight button is shaking.
    bool FightMessageShown() const;
    bool FightButtonShaking() const;

    void OnCreated() override;
    void OnDestroyed() override;

private:
    HaldenScripts::Linker* linker();
    Engine::Routine CountRefresh();
    Engine::SceneObject* FightMessageBox() const;
    void SetPriceLook(const Engine::Ptr<Engine::UiText>& price, bool affordable);

    Engine::Tweening::Tween _shake;
    Engine::Vec3 _fightRest;  // the button's local position before the shake
};
