/*
 * Turns taps on the water into launched boats. At fight start CheckOpensBoat counts the saved
 * armies into opensLevelBoat and deals their numbers out to the strip's buttons. An accepted tap
 * in OnFrame then goes through SpawnBoat, which copies the template, gives it the selected
 * button's id and moves the selection on. _countSpawnedBoat climbs towards opensLevelBoat, and
 * reaching it calls GameController::AllBoatSpawn. The selection is shared with the buttons, which
 * report a click back through ChangeCurrentContainer.
 */
#include "Game/Boats/BoatSpawner.h"

#include <string>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Log/Log.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Rendering/Camera.h"
#include "Game/Boats/BoatContainer.h"
#include "Game/Boats/BoatUiContainer.h"
#include "Game/Board/MergerHub.h"
#include "Game/Match/GameController.h"
#include "Game/Match/Linker.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Utilities/TarnSound.h"

using HaldenScripts::GameController;

void BoatSpawner::Reflect(Engine::TypeBuilder<BoatSpawner>& t) {
    t.Field("opensLevelBoat", &BoatSpawner::opensLevelBoat, "number of boats that may be launched; raised by progress")
        .Field("boat", &BoatSpawner::boat, "template of the launched boat")
        .Field("boatUi", &BoatSpawner::boatUi, "the launch strip")
        .Field("boatUiContainers", &BoatSpawner::boatUiContainers, "the launch strip's buttons in order")
        .Method("CheckOpensBoat", &BoatSpawner::CheckOpensBoat)
        .Method("AllBoatSpawned", &BoatSpawner::AllBoatSpawned);
}

// The first button is only remembered here. Marking it as selected waits for OnFirstFrame, because
// ClickedUi uses the image and linker that the button looks up in its own OnCreated.
void BoatSpawner::OnCreated() {
    _linker = Engine::Scene::FindFirst<HaldenScripts::Linker>();
    if (!boatUiContainers.empty()) _currentContainer = boatUiContainers.front();
    GameController::AllBoatSpawnedEvent.Add(this, &BoatSpawner::AllBoatSpawned);
    GameController::StartFightEvent.Add(this, &BoatSpawner::CheckOpensBoat);
}

// Both events are static and outlive this object, so each Add above needs its matching Remove
// here.
void BoatSpawner::OnDestroyed() {
    GameController::AllBoatSpawnedEvent.Remove(this, &BoatSpawner::AllBoatSpawned);
    GameController::StartFightEvent.Remove(this, &BoatSpawner::CheckOpensBoat);
}

void BoatSpawner::OnFirstFrame() {
    if (BoatUiContainer* current = _currentContainer.Get()) current->ClickedUi();
    if (auto* db = Tarn::Utilities::CommonGameplayFacade::_db()) {
        const int32_t passed = db->PassedLevels.Value();
        // Ten passed levels satisfy both tests and add 2, seven add 1. The sum holds only until
        // CheckOpensBoat replaces it with the number of saved armies.
        if (passed > 4) ++opensLevelBoat;
        if (passed > 9) ++opensLevelBoat;
    }
}

// Deals the saved armies to the buttons from the front of the strip. With armies 0 and 2 saved,
// launchable is {0, 2}: the first two buttons get ids 0 and 2, and a third is locked. A button's
// id can therefore differ from its place in the strip.
void BoatSpawner::CheckOpensBoat() {
    std::vector<int32_t> launchable;
    for (int32_t id = 0; id < BoatContainer::kBoatCount; ++id)
        if (BoatContainer::HasSavedArmy(id)) launchable.push_back(id);
    opensLevelBoat = int32_t(launchable.size());

    const auto* db = Tarn::Utilities::CommonGameplayFacade::_db();
    const int32_t open = MergerHub::UnlockedBoatCount(db ? db->PassedLevels.Value() : 0);
    int32_t counter = 0;
    int32_t strip = 0;
    for (const auto& entry : boatUiContainers) {
        // The place counts empty entries too, since it stands for the boat number in the unlock
        // rule, while counter advances only on a real button, so an empty entry uses up no army.
        const int32_t place = strip++;
        BoatUiContainer* button = entry.Get();
        if (!button) continue;
        if (counter < opensLevelBoat) {
            button->SetActiveUi();
            button->id = launchable[size_t(counter)];
            ++counter;
        } else {
            // A boat the player has not reached yet says from which level it opens.
            button->SetLockedUi(place < open ? 0 : MergerHub::UnlockLevel(place));
        }
    }
}

void BoatSpawner::AllBoatSpawned() {
    if (Engine::SceneObject* strip = boatUi.Get()) strip->SetActive(false);
}

void BoatSpawner::OnFrame() {
    // Sums the axis since the previous release, so it has to run before the early returns: four
    // frames of 0.3 make 1.2, and that release launches nothing.
    _startHoriz += Engine::Input::Axis("Horizontal");
    if (!Engine::Input::Released(0)) return;
    if (GameController::AllBoatSpawned || GameController::MergeStage || GameController::BlockSpawn) return;
    // A press that travelled a whole axis unit sideways was a swipe of the camera, not a tap.
    if (_startHoriz >= 1 || _startHoriz <= -1) return;
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    const auto hit = Engine::Physics::CastRay(camera->RayFromScreen(Engine::Input::PointerPosition()));
    if (!hit) return;
    Engine::SceneObject* hitObject = hit->sceneObject();
    if (!hitObject || !hitObject->HasTag("Water")) return;
    if (!SpawnBoat(hit->point + Engine::Vec3{0, 1, 0})) return;
    // Reported once, and only after a launch that succeeded. With a single saved army, SpawnBoat
    // has already called AllBoatSpawn by this point.
    if (!_spawnFirstBoat) {
        GameController::SpawnFirstBoat();
        _spawnFirstBoat = true;
    }
}

// After the tap test of the same frame, so that the release still sees the press's sum.
void BoatSpawner::OnLateFrame() {
    if (Engine::Input::Released(0)) _startHoriz = 0;
}

bool BoatSpawner::SpawnBoat(Engine::Vec3 pickVector) {
    // With no saved army there is nothing to launch (an empty boat would never end the launch
    // stage), and once every army is out the selected one would go a second time.
    if (_countSpawnedBoat >= opensLevelBoat) return false;
    BoatUiContainer* current = _currentContainer.Get();
    Engine::SceneObject* original = boat.Get();
    if (!current || !original) {
        Engine::Log::Error(std::string("BoatSpawner: no ") + (original ? "selected launch button" : "boat template") +
                           " to launch");
        return false;
    }
    Engine::SceneObject& launched = Engine::Instantiate(*original, pickVector, original->transform().rotation());
    // The id selects the save keys the boat's crew is read from, so it is set straight after the
    // copy is made.
    if (BoatContainer* container = launched.Get<BoatContainer>())
        container->id = current->id;
    else
        Engine::Log::Error("BoatSpawner: the boat template \"" + original->name() + "\" has no BoatContainer");
    // Marks the button as spawned before the search below, which would otherwise find the same
    // button again.
    current->SpawnedUi();
    Tarn::TarnSound::Play("Launch");

    if (_countSpawnedBoat != opensLevelBoat) {
        for (const auto& entry : boatUiContainers) {
            BoatUiContainer* button = entry.Get();
            if (button && !button->spawned && !button->locked) {
                // Assigned before ClickedUi, so that the ChangeCurrentContainer call made from
                // there sees no change and leaves the launched button alone.
                _currentContainer = button;
                button->ClickedUi();
                break;
            }
        }
    }
    // With two armies the first launch makes the count 1 and the second makes it 2, which triggers
    // the call.
    if (++_countSpawnedBoat == opensLevelBoat) GameController::AllBoatSpawn();
    return true;
}

// Reached from ClickedUi after the new button has marked itself. The early return keeps a button
// that is already current from being deselected by its own click.
void BoatSpawner::ChangeCurrentContainer(BoatUiContainer* container) {
    if (_currentContainer.Get() == container) return;
    if (BoatUiContainer* old = _currentContainer.Get()) old->ChangeMainContainer();
    _currentContainer = container;
}

BoatUiContainer* BoatSpawner::currentContainer() const { return _currentContainer.Get(); }

ENGINE_REGISTER(BoatSpawner, Engine::Component)
