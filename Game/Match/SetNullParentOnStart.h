#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// Authored under a parent for convenience, lives at the scene's root: on its first frame the
// object leaves its parent where it stands (world position, rotation and scale kept).
class SetNullParentOnStart : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<SetNullParentOnStart>& t);

    void OnFirstFrame() override;
};
