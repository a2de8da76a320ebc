#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// A UI area over which a tap must not launch a boat: the pointer over it sets
// GameController::BlockSpawn, leaving it clears the flag.
class BlockerSpawner : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BlockerSpawner>& t);

    void OnPointerEnter(const Engine::PointerEvent& e) override;
    void OnPointerExit(const Engine::PointerEvent& e) override;
    // An area switched off or destroyed under the pointer may never hear the exit; the flag it
    // set would then block every launch for the rest of the level.
    void OnDisabled() override;

private:
    bool _blocking = false;
};
