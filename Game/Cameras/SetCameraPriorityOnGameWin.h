#pragma once
#include <cstdint>

#include "Tarn/Core/GameStateMachineUser.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// Gives the virtual camera on this object a new priority when the level is won.
class SetCameraPriorityOnGameWin : public Tarn::Core::GameStateMachineUser {
public:
    static void Reflect(Engine::TypeBuilder<SetCameraPriorityOnGameWin>& t);

    int32_t _priority = 0;

protected:
    void OnGameWin() override;
};
