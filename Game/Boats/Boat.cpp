/*
 * Sails a launched boat towards the nearest island and lands its crew there. OnCreated sets the
 * heading, OnFrame moves the boat along it, and contact with an object tagged "Island" schedules
 * the landing. Delay has to run before that, since it fills the crew list that ActivateExitUnits
 * walks.
 */
#include "Game/Boats/Boat.h"

#include <limits>

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Physics/Contact.h"
#include "Game/Units/BotMovement.h"
#include "Game/Units/BotRoot.h"
#include "Game/Match/GameController.h"
#include "Game/Match/Linker.h"
#include "Game/Hud/UIManager.h"

namespace HaldenScripts {

namespace {

// How far behind the tap a boat starts, so that it is seen sailing in.
constexpr float kStartBack = 10;

}  // namespace

void Boat::Reflect(Engine::TypeBuilder<Boat>& t) {
    t.Field("speed", &Boat::speed, "sailing speed in units per second").Method("Delay", &Boat::Delay).Method("ActivateExitUnits", &Boat::ActivateExitUnits);
}

void Boat::OnCreated() {
    Engine::Transform& self = transform();
    const Engine::Vec3 here = self.position();
    Engine::SceneObject* island = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (Engine::SceneObject* candidate : Engine::Scene::FindAllByTag("Island")) {
        // Squared distances rank the islands just as true ones do: 3 and 4 units away compare as 9
        // and 16.
        const float distance = Engine::Vec3::SqrDistance(candidate->transform().position(), here);
        if (distance < nearest) {
            nearest = distance;
            island = candidate;
        }
    }
    _linker = Engine::Scene::FindFirst<Linker>();
    if (!island) {
        Engine::Log::Error("Boat: no object tagged \"Island\" to sail to; \"" + sceneObject().name() + "\" stays put");
        return;
    }
    Engine::Vec3 target = island->transform().position();
    // Aiming at the boat's own height keeps Face from tilting it up or down.
    target.y = here.y;
    self.Face(target);
    // The model's up axis is its bow: pitched down a quarter turn and turned about, it points
    // horizontally at the island.
    self.SetEulerAngles({270, self.eulerAngles().y + 180, 0});
    // Must follow the rotation: up() is now the course OnFrame sails, so the boat backs off along
    // that line.
    self.SetPosition(self.position() - self.up() * kStartBack);
}

void Boat::OnFirstFrame() { Schedule("Delay", 0.01f); }

void Boat::Delay() {
    _botsOnBoard.clear();
    for (BotRoot* bot : sceneObject().FindAllInChildren<BotRoot>()) _botsOnBoard.emplace_back(bot);
    Linker* linker = _linker.Get();
    GameController* controller = linker ? linker->gameController.Get() : nullptr;
    // Added to the running count so that several boats sum up: 3 counted before and 4 aboard make
    // 7.
    if (controller) controller->countGreen(controller->countGreen() + int32_t(_botsOnBoard.size()));
    for (const auto& entry : _botsOnBoard) {
        BotRoot* bot = entry.Get();
        bot->onBoat = true;
        if (Engine::NavAgent* agent = bot->agent.Get()) agent->SetEnabled(false);
    }
    if (linker)
        if (UIManager* ui = linker->uiManager.Get()) ui->UpdateCountDelay();
}

void Boat::OnFrame() {
    if (speed == 0) return;
    // Scaled by frame time: at speed 5, a frame of 0.02 s moves the boat 0.1 units.
    transform().SetPosition(transform().position() + transform().up() * (speed * Engine::Time::Delta()));
}

void Boat::OnCollisionBegin(const Engine::Contact& contact) {
    if (contact.sceneObject && contact.sceneObject->HasTag("Island")) Schedule("ActivateExitUnits", 0.05f);
}

void Boat::ActivateExitUnits() {
    // Several contacts can each schedule this call; only the first lands the crew.
    if (_activated) return;
    speed = 0;
    for (const auto& entry : _botsOnBoard) {
        BotRoot* bot = entry.Get();
        if (!bot) continue;  // died or was removed on the way
        if (BotMovement* movement = bot->botMovement.Get()) movement->ExitBoat();
        bot->onBoat = false;
        bot->AddGreenToList();
    }
    _activated = true;
}

}  // namespace HaldenScripts

ENGINE_REGISTER(HaldenScripts::Boat, Engine::Component)
