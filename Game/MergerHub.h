#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// The merge board's service: buys units into free cells.
class MergerHub : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<MergerHub>& t);
};
