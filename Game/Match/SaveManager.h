#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// Kept for the authored calls that still name it; the boats save their armies themselves.
class SaveManager : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<SaveManager>& t);

    void UpdatePosition() {}
    void SaveNewBot() {}
};
