#pragma once
#include <cstdint>

#include "Engine/Core/Asset.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Tarn {
class PoolType;
}

namespace Tarn::Gameplay {

// How single flights of coin icons start and what they pay. The spawner's default settings also
// name the coin pool used by every flight, whatever settings a flight is given.
class FlyingUISpawnSettings : public Engine::Asset {
public:
    static void Reflect(Engine::TypeBuilder<FlyingUISpawnSettings>& t);

    Engine::Ptr<Tarn::PoolType> templateObject;  // read from the default settings only
    Engine::Vec2 amplitude{0, 0};                // range of the random scatter of the start point
    Engine::Vec3 swift{0, 0, 0};                 // fixed offset of the start point
    int32_t moneyAddPerEach = 1;
    bool needMoneyChange = false;  // each arriving coin pays moneyAddPerEach
    bool isRainAnimation = false;  // coins drop (or rise) instead of flying to the icon
};

}  // namespace Tarn::Gameplay
