#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class GatherableResource;

// The scene's maker of dropped loads: each becomes a new pile from the template.
class WoodDropper : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<WoodDropper>& t);

    Engine::Ptr<GatherableResource> _templateObject;  // authored

    // A new pile holding `gathered` at `position`; false (after logging the error) when there
    // is no template to make it from.
    bool Drop(int gathered, Engine::Vec3 position);
};
