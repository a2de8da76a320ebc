#pragma once
#include <cstdint>

#include "Tarn/Core/SingletonData.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Utilities {

// Vibration strengths, loaded once from the resource "HapticSettings". Durations are in
// milliseconds, amplitudes on the platform's vibration scale.
class HapticSettings : public SingletonData<HapticSettings> {
public:
    static void Reflect(Engine::TypeBuilder<HapticSettings>& t);

    int32_t lightAmplitude = 0;
    int32_t lightDuration = 0;
    int32_t mediumAmplitude = 0;
    int32_t mediumDuration = 0;
    int32_t heavyAmplitude = 0;
    int32_t heavyDuration = 0;
};

}  // namespace Tarn::Utilities
