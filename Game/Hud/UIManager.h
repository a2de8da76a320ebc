#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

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

    void OnCreated() override;
    void OnDestroyed() override;

private:
    HaldenScripts::Linker* linker();
    Engine::Routine CountRefresh();
};
