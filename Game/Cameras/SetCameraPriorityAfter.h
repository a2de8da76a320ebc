#pragma once
#include <cstdint>

#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// Gives the virtual camera on this object a new priority `_after` seconds of game time after its
// first frame.
class SetCameraPriorityAfter : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<SetCameraPriorityAfter>& t);

    int32_t _priority = 0;
    float _after = 0;

    void OnFirstFrame() override;

private:
    Engine::Routine SetLater();
};
