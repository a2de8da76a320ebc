#pragma once
#include <cstdint>

#include "Engine/Core/Asset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Authored maximum points kept for content that names it; nothing reads it at run time.
class HealthData : public Engine::Asset {
public:
    static void Reflect(Engine::TypeBuilder<HealthData>& t);

    int32_t maxPoints = 0;
};

}  // namespace Tarn
