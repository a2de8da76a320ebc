#pragma once
#include <cstdint>

#include "Tarn/Core/GameStateMachineUser.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// Gives the virtual camera on this object a new priority when the level starts running.
class SetCameraPriorityOnGameRun : public Tarn::Core::GameStateMachineUser {
public:
    static void Reflect(Engine::TypeBuilder<SetCameraPriorityOnGameRun>& t);

    int32_t _priority = 0;

protected:
    void OnGameRun() override;
};
