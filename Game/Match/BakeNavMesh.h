#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class NavSurface;
template <class T>
class TypeBuilder;
}  // namespace Engine

// Builds the level's navigation mesh once the level's geometry is in place.
class BakeNavMesh : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BakeNavMesh>& t);

    void OnCreated() override;
    void OnFirstFrame() override;

    Engine::Ptr<Engine::NavSurface> _surface;
};
