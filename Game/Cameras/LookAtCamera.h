#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// Keeps the object's forward axis pointed at the main camera (world up as up), e.g. for labels
// and bars that must face the player.
class LookAtCamera : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<LookAtCamera>& t);

    void OnFrame() override;
};
