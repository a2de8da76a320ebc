#pragma once
#include "Engine/Core/Asset.h"
#include "Engine/Math/Vec2.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Animations {

// A duration range in seconds (lower, upper) that many animations share.
class DurationData : public Engine::Asset {
public:
    Engine::Vec2 value;

    Engine::Vec2 Value() const { return value; }

    static void Reflect(Engine::TypeBuilder<DurationData>& t);
};

}  // namespace Tarn::Animations
