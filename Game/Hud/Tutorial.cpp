/*
 * Shows the send-army hint when a fight starts and hides it at the first boat launch, both driven
 * by GameController's static events. OnCreated loads a stored flag that makes both handlers return
 * at once when the hint was finished before. Hiding the hint saves that flag, so later levels
 * start with the hint already done.
 */
#include "Game/Hud/Tutorial.h"

#include <string>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/StorageError.h"
#include "Engine/UI/UiGroup.h"
#include "Game/Match/GameController.h"

using HaldenScripts::GameController;

namespace {
// Renaming this key would show the hint again to players who have already finished it.
constexpr const char* kCompleteKey = "CompleteArmySend";

void SetActive(const Engine::Ptr<Engine::SceneObject>& object, bool on) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

void Tutorial::Reflect(Engine::TypeBuilder<Tutorial>& t) {
    t.Field("hand", &Tutorial::hand, "pointing hand of the send-army hint")
        .Field("sendArmyText", &Tutorial::sendArmyText, "text of the send-army hint")
        .Field("mainPanelTutorial", &Tutorial::mainPanelTutorial, "panel of the hints")
        .Method("ShowArmySendTutorial", &Tutorial::ShowArmySendTutorial)
        .Method("OffArmySendTutorial", &Tutorial::OffArmySendTutorial);
}

void Tutorial::OnCreated() {
    GameController::StartFightEvent.Add(this, &Tutorial::ShowArmySendTutorial);
    GameController::SpawnFirstBoatEvent.Add(this, &Tutorial::OffArmySendTutorial);
    try {
        // With nothing stored the result is false, so a fresh save gets the hint.
        _armySendTutor = Engine::SaveStore::Load<bool>(kCompleteKey, false);
    } catch (const Engine::StorageTypeError& error) {
        // A value of another type is not a completed hint; showing it once more is harmless.
        Engine::Log::Error(std::string("Tutorial: \"") + kCompleteKey + "\" cannot be read (" + error.what() +
                           "); the hint counts as not yet completed");
    }
}

void Tutorial::OnDestroyed() {
    // The events are static and outlive this component, so both handlers must come off before it
    // goes.
    GameController::StartFightEvent.Remove(this, &Tutorial::ShowArmySendTutorial);
    GameController::SpawnFirstBoatEvent.Remove(this, &Tutorial::OffArmySendTutorial);
}

void Tutorial::ShowArmySendTutorial() {
    if (_armySendTutor) return;
    SetActive(hand, true);
    SetActive(sendArmyText, true);
    if (Engine::UiGroup* panel = mainPanelTutorial.Get()) panel->SetAlpha(1);
}

// The panel's alpha is left as it is.
void Tutorial::OffArmySendTutorial() {
    // The member stays false after the save below; the stored value takes effect when the next
    // Tutorial is created.
    if (_armySendTutor) return;
    SetActive(hand, false);
    SetActive(sendArmyText, false);
    Engine::SaveStore::Save(kCompleteKey, true);
}

ENGINE_REGISTER(Tutorial, Engine::Component)
