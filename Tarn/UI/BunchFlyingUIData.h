#pragma once
#include <cstdint>

#include "Engine/Core/Asset.h"
#include "Engine/Math/Vec2.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::UI {

// A burst of coin icons: how many, how far and how long they pop out, how long they fly to the
// coin icon, and the vibration. Ranges are (lower, upper).
class BunchFlyingUIData : public Engine::Asset {
public:
    static void Reflect(Engine::TypeBuilder<BunchFlyingUIData>& t);

    Engine::Vec2 count{0, 0};
    float sizeUpDelay = 0;  // not read by the bunch
    Engine::Vec2 sizeUpAmplitude{0, 0};
    Engine::Vec2 sizeUpDuration{0, 0};
    Engine::Vec2 sizeUpScale{0, 0};
    Engine::Vec2 afterMoveDuration{0, 0};
    Engine::Vec2 afterMoveScale{0, 0};
    int32_t hapticAmplitude = 0;
    int32_t hapticDuration = 0;
};

}  // namespace Tarn::UI
