#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// Eases the island camera's distance once every boat is out.
class ZoomCamera : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<ZoomCamera>& t);
};
