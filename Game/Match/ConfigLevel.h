#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// Per-level settings of the match: one per level scene.
class ConfigLevel : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<ConfigLevel>& t);

    bool noBuilding = false;  // the level has no enemy buildings: the last enemy unit decides
    float zoomValue = 0;      // island camera distance once every boat is out
};
