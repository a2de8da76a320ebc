#pragma once
#include <cstdint>

#include "Engine/Core/Reflection.h"
#include "Engine/Tweening/Ease.h"

namespace Tarn::Animations {

// A tween preset: how long, how strong and with which ease.
struct TweenData {
    float duration = 0;
    float amplitude = 0;
    Engine::Tweening::Ease ease;

    static void Reflect(Engine::RecordBuilder<TweenData>& r);
};

struct PunchData : TweenData {
    int32_t vibrato = 0;
    float elasticity = 0;

    static void Reflect(Engine::RecordBuilder<PunchData>& r);
};

struct ShakeData : TweenData {
    int32_t vibrato = 0;
    float randomness = 0;

    static void Reflect(Engine::RecordBuilder<ShakeData>& r);
};

}  // namespace Tarn::Animations
