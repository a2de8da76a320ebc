#pragma once
#include "Engine/Core/Asset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Cameras {

// One camera shake: the noise starts at `intensity` after `delay` seconds of game time and fades
// linearly to nothing over `time` seconds, at the frequency gain `frequency`.
class ShakeProfile : public Engine::Asset {
public:
    static void Reflect(Engine::TypeBuilder<ShakeProfile>& t);

    float frequency = 0;
    float intensity = 0;
    float time = 0;  // 0 or less: the shake ends on the frame after it starts
    float delay = 0;
};

}  // namespace Tarn::Cameras
