/*
 * Drives the in-level HUD from GameController's static events, which OnCreated subscribes to and
 * OnDestroyed leaves. Prices and counters are read from the controller through the scene's Linker,
 * and the HUD keeps no copy of them. A fight start hides the merge panel, the first launch shows
 * the counters, each reported death refreshes them, and a win or loss hides them. The delayed
 * steps go through Schedule or a routine, so their methods run after the event that asked for
 * them. Widgets that are not assigned are skipped.
 */
#include "Game/Hud/UIManager.h"

#include <string>
#include <utility>

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Wait.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Engine/UI/UiButton.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiText.h"
#include "Game/Match/GameController.h"
#include "Game/Match/Linker.h"

using HaldenScripts::GameController;

namespace {
// Seconds that GameController::MergeStage stays true after the fight has started.
constexpr float kMergeStageTail = 0.5f;
// Seconds between a request to refresh the counters and the reading of the counts.
constexpr float kCountDelay = 0.05f;
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeWidth = 24;  // canvas units
constexpr float kFightMessageSeconds = 1.8f;

void Show(const Engine::Ptr<Engine::UiText>& label, std::string text) {
    if (Engine::UiText* t = label.Get()) t->SetText(std::move(text));
}

void SetAlpha(const Engine::Ptr<Engine::UiGroup>& group, float alpha) {
    if (Engine::UiGroup* g = group.Get()) g->SetAlpha(alpha);
}
}  // namespace

void UIManager::Reflect(Engine::TypeBuilder<UIManager>& t) {
    t.Field("meleeBtn", &UIManager::meleeBtn, "button that buys a melee unit")
        .Field("archerBtn", &UIManager::archerBtn, "button that buys a ranged unit")
        .Field("mergePanel", &UIManager::mergePanel, "merge-stage panel with the purchase and fight buttons")
        .Field("boatScroll", &UIManager::boatScroll, "the launch strip")
        .Field("fightInfo", &UIManager::fightInfo, "the fight counters")
        .Field("enemyCountText", &UIManager::enemyCountText, "enemy units alive")
        .Field("greenCountText", &UIManager::greenCountText, "player units alive")
        .Field("meleePrice", &UIManager::meleePrice, "price of a melee unit")
        .Field("archerPrice", &UIManager::archerPrice, "price of a ranged unit")
        .Field("moneyLoseText", &UIManager::moneyLoseText, "lose money shown on defeat")
        .Field("priceColor", &UIManager::priceColor, "colour of a price the player can pay")
        .Field("priceUnaffordableColor", &UIManager::priceUnaffordableColor, "colour of a price above the player's money")
        .Field("fightBtn", &UIManager::fightBtn, "the FIGHT button (shaken when there is nothing to send)")
        .Field("fightMessage", &UIManager::fightMessage, "text that tells why FIGHT did nothing")
        .Field("fightMessageBox", &UIManager::fightMessageBox, "box behind the FIGHT message, shown with it")
        .Field("nothingToFightText", &UIManager::nothingToFightText, "wording of the FIGHT message")
        .Method("UpdatePrice", &UIManager::UpdatePrice)
        .Method("MeleeBtnStatus", &UIManager::MeleeBtnStatus)
        .Method("RangeBtnStatus", &UIManager::RangeBtnStatus)
        .Method("InactiveSpawnBtn", &UIManager::InactiveSpawnBtn)
        .Method("ActiveSpawnBtn", &UIManager::ActiveSpawnBtn)
        .Method("UpdateCountDelay", &UIManager::UpdateCountDelay)
        .Method("StartFight", &UIManager::StartFight)
        .Method("AttackFirstBoat", &UIManager::AttackFirstBoat)
        .Method("OffFightInfo", &UIManager::OffFightInfo)
        .Method("ShowLoseMoney", &UIManager::ShowLoseMoney)
        .Method("DelayMergeStage", &UIManager::DelayMergeStage)
        .Method("NothingToFight", &UIManager::NothingToFight)
        .Method("HideFightMessage", &UIManager::HideFightMessage);
}

// Looks the Linker up again whenever the kept pointer is empty, so a Linker that did not exist yet
// in OnCreated is still found later. Returns null while the scene has none, and callers must check
// for it.
HaldenScripts::Linker* UIManager::linker() {
    if (!_linker) _linker = Engine::Scene::FindFirst<HaldenScripts::Linker>();
    return _linker.Get();
}

void UIManager::OnCreated() {
    _linker = Engine::Scene::FindFirst<HaldenScripts::Linker>();
    GameController::StartFightEvent.Add(this, &UIManager::StartFight);
    GameController::SpawnFirstBoatEvent.Add(this, &UIManager::AttackFirstBoat);
    GameController::DieBotEvent.Add(this, &UIManager::UpdateCountUnits);
    GameController::WinEvent.Add(this, &UIManager::OffFightInfo);
    GameController::LoseEvent.Add(this, &UIManager::OffFightInfo);
    GameController::LoseEvent.Add(this, &UIManager::ShowLoseMoney);
    GameController::NothingToFightEvent.Add(this, &UIManager::NothingToFight);
    // The message starts hidden whatever the scene was saved with; NothingToFight brings it up.
    if (Engine::SceneObject* box = FightMessageBox()) box->SetActive(false);
}

// The object to switch for the message: the assigned box, or else the text's own object. Null when
// neither is assigned.
Engine::SceneObject* UIManager::FightMessageBox() const {
    if (Engine::SceneObject* box = fightMessageBox.Get()) return box;
    Engine::UiText* message = fightMessage.Get();
    return message ? &message->sceneObject() : nullptr;
}

// The events are static and outlive the HUD, so each Add in OnCreated needs its Remove here. A new
// subscription has to be entered in both places.
void UIManager::OnDestroyed() {
    GameController::StartFightEvent.Remove(this, &UIManager::StartFight);
    GameController::SpawnFirstBoatEvent.Remove(this, &UIManager::AttackFirstBoat);
    GameController::DieBotEvent.Remove(this, &UIManager::UpdateCountUnits);
    GameController::WinEvent.Remove(this, &UIManager::OffFightInfo);
    GameController::LoseEvent.Remove(this, &UIManager::OffFightInfo);
    GameController::LoseEvent.Remove(this, &UIManager::ShowLoseMoney);
    GameController::NothingToFightEvent.Remove(this, &UIManager::NothingToFight);
}

// Shortest decimal form: a whole price has no decimal point; a fractional one (only an old
// save holds one) shows the digits that read back as the same float.
void UIManager::UpdatePrice() {
    // Without a Linker or a controller the labels keep the text they have.
    HaldenScripts::Linker* l = linker();
    GameController* controller = l ? l->gameController.Get() : nullptr;
    if (!controller) return;
    Show(meleePrice, Engine::Text::Number(controller->priceMelee));
    Show(archerPrice, Engine::Text::Number(controller->priceRange));
}

// Only recolours the label. Whether the player can pay is decided by the caller of the button
// methods.
void UIManager::SetPriceLook(const Engine::Ptr<Engine::UiText>& price, bool affordable) {
    if (Engine::UiText* text = price.Get()) text->SetColor(affordable ? priceColor : priceUnaffordableColor);
}

// A button that cannot be used takes its disabled tint (authored grey) and its price turns red.
void UIManager::MeleeBtnStatus(bool active) {
    if (Engine::UiButton* button = meleeBtn.Get()) button->SetInteractable(active);
    SetPriceLook(meleePrice, active);
}

void UIManager::RangeBtnStatus(bool active) {
    if (Engine::UiButton* button = archerBtn.Get()) button->SetInteractable(active);
    SetPriceLook(archerPrice, active);
}

void UIManager::InactiveSpawnBtn() {
    MeleeBtnStatus(false);
    RangeBtnStatus(false);
}

void UIManager::ActiveSpawnBtn() {
    MeleeBtnStatus(true);
    RangeBtnStatus(true);
}

void UIManager::StartFight() {
    if (Engine::SceneObject* panel = mergePanel.Get()) panel->SetActive(false);
    SetAlpha(boatScroll, 1);
    // The method is named by a string, so renaming it means changing this text and its entry in
    // Reflect too.
    Schedule("DelayMergeStage", kMergeStageTail);
}

void UIManager::DelayMergeStage() { GameController::MergeStage = false; }

// The enemy count is taken from the list before the refresh is requested, so that the label shows
// the units present at the first launch.
void UIManager::AttackFirstBoat() {
    SetAlpha(fightInfo, 1);
    if (HaldenScripts::Linker* l = linker())
        if (GameController* controller = l->gameController.Get()) controller->GetEnemyCount();
    UpdateCountDelay();
}

// Which side died does not matter here, as the refresh rewrites both counters.
void UIManager::UpdateCountUnits(bool, bool) { UpdateCountDelay(); }

// Each call starts its own routine and none is cancelled. Three deaths at once give three
// refreshes, which is harmless because each one writes the counts current at that time.
void UIManager::UpdateCountDelay() { StartRoutine(CountRefresh()); }

Engine::Routine UIManager::CountRefresh() {
    co_await Engine::Wait(kCountDelay);
    // The controller is fetched after the wait, not before it, so that no raw pointer is held
    // across the suspension and the counts include what happened meanwhile.
    HaldenScripts::Linker* l = linker();
    GameController* controller = l ? l->gameController.Get() : nullptr;
    if (!controller) co_return;
    Show(enemyCountText, Engine::Text::Number(controller->countEnemy));
    Show(greenCountText, Engine::Text::Number(controller->countGreen()));
}

// Only the alpha changes; the object of the counters stays active.
void UIManager::OffFightInfo() { SetAlpha(fightInfo, 0); }

// Writes the coins with a plus sign: 7 becomes "+7", and a missing controller gives "+0".
void UIManager::ShowLoseMoney() {
    HaldenScripts::Linker* l = linker();
    GameController* controller = l ? l->gameController.Get() : nullptr;
    Show(moneyLoseText, Engine::Text::Format("+{0}", Engine::Text::Number(controller ? controller->moneyLose : 0)));
}

// Answers a FIGHT press on an empty board with a shake and a message. Each press restarts both, so
// repeated presses neither move the button away nor cut the message short.
void UIManager::NothingToFight() {
    if (Engine::SceneObject* button = fightBtn.Get()) {
        Engine::Transform& t = button->transform();
        // A press during a shake starts again from the place the button rests at.
        if (_shake.IsActive()) {
            _shake.Kill();
            t.SetLocalPosition(_fightRest);
        }
        // The rest position may be read only while no shake is running. With the button at x 100
        // and a shake that has it at 112, skipping the reset above would record 112 as the rest
        // and the button would drift with each press.
        _fightRest = t.localPosition();
        _shake = Engine::Tweening::PunchPosition(t, {kShakeWidth, 0, 0}, kShakeSeconds);
    }
    if (Engine::UiText* message = fightMessage.Get()) message->SetText(nothingToFightText);
    if (Engine::SceneObject* box = FightMessageBox()) box->SetActive(true);
    // Drops the hide left over from an earlier press. After presses at 0 and 1 second the message
    // goes at 2.8 seconds; without this line the first timer would close it at 1.8.
    CancelScheduled("HideFightMessage");
    Schedule("HideFightMessage", kFightMessageSeconds);
}

void UIManager::HideFightMessage() {
    if (Engine::SceneObject* box = FightMessageBox()) box->SetActive(false);
}

// Asks the text rather than the box, and the whole tree above it, so a message under a hidden
// parent counts as not shown.
bool UIManager::FightMessageShown() const {
    const Engine::UiText* message = fightMessage.Get();
    return message && message->sceneObject().IsActiveInTree();
}

bool UIManager::FightButtonShaking() const { return _shake.IsActive(); }

ENGINE_REGISTER(UIManager, Engine::Component)
