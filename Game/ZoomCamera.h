#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// Eases the island camera's distance once every boat is out.
class ZoomCamera : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<ZoomCamera>& t);

    // The merge board calls this after every merge with the new unit's world position.
    void MergeZoom(Engine::Vec3 unitPos);
};
