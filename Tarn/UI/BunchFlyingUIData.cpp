/*
 * Registers the burst settings asset and lists its fields for reflection. It carries data only,
 * and a field that nothing sets keeps its zero default.
 */
#include "Tarn/UI/BunchFlyingUIData.h"

#include "Engine/Core/Register.h"

namespace Tarn::UI {

void BunchFlyingUIData::Reflect(Engine::TypeBuilder<BunchFlyingUIData>& t) {
    // Every data field of the class is listed, so a new one needs its own entry here to be
    // reflected.
    t.Field("count", &BunchFlyingUIData::count)
        .Field("sizeUpDelay", &BunchFlyingUIData::sizeUpDelay)
        .Field("sizeUpAmplitude", &BunchFlyingUIData::sizeUpAmplitude)
        .Field("sizeUpDuration", &BunchFlyingUIData::sizeUpDuration)
        .Field("sizeUpScale", &BunchFlyingUIData::sizeUpScale)
        .Field("afterMoveDuration", &BunchFlyingUIData::afterMoveDuration)
        .Field("afterMoveScale", &BunchFlyingUIData::afterMoveScale)
        .Field("hapticAmplitude", &BunchFlyingUIData::hapticAmplitude)
        .Field("hapticDuration", &BunchFlyingUIData::hapticDuration);
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::BunchFlyingUIData, Engine::Asset)
