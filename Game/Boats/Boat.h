#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

class BotRoot;

namespace HaldenScripts {

class Linker;

// A launched boat: aims at the nearest island on creation, carries the crew its BoatContainer
// rebuilds, sails straight on and, once it touches the island, lets the crew off.
class Boat : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Boat>& t);

    float speed = 0;  // world units per second
    std::vector<Engine::Ptr<BotRoot>> _botsOnBoard;
    bool _activated = false;  // the crew has been let off

    // 0.01 s after the first frame, once the container has rebuilt the crew.
    void Delay();
    void ActivateExitUnits();

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnCollisionBegin(const Engine::Contact& contact) override;

private:
    Engine::Ptr<Linker> _linker;
};

}  // namespace HaldenScripts
