/*
 * Registers the asset type and ties each authored value of the coin burst to its field. The values
 * follow the course of the effect: how many coins, the burst outwards, the flight to the icon,
 * then the vibration.
 */
#include "Tarn/UI/BunchFlyingUIData.h"

#include "Engine/Core/Register.h"

namespace Tarn::UI {

void BunchFlyingUIData::Reflect(Engine::TypeBuilder<BunchFlyingUIData>& t) {
    // Each range is a Vec2 with the lower end in x, the count included: (5, 8) has 5 as its lower
    // end and 8 as its upper.
    t.Field("count", &BunchFlyingUIData::count, "range of the number of coins")
        .Field("sizeUpDelay", &BunchFlyingUIData::sizeUpDelay, "not read")
        .Field("sizeUpAmplitude", &BunchFlyingUIData::sizeUpAmplitude, "range of the burst distance")
        .Field("sizeUpDuration", &BunchFlyingUIData::sizeUpDuration, "range of the burst seconds")
        .Field("sizeUpScale", &BunchFlyingUIData::sizeUpScale, "range of the scale reached in the burst")
        .Field("afterMoveDuration", &BunchFlyingUIData::afterMoveDuration, "range of the seconds of the flight to the icon")
        .Field("afterMoveScale", &BunchFlyingUIData::afterMoveScale, "range of the scale reached in the flight")
        .Field("hapticAmplitude", &BunchFlyingUIData::hapticAmplitude, "vibration amplitude")
        .Field("hapticDuration", &BunchFlyingUIData::hapticDuration, "vibration milliseconds");
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::BunchFlyingUIData, Engine::Asset)
