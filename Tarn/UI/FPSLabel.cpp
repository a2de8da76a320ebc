/*
 * Turns the last real frame time into rounded frames per second for the label.
 */
#include "Tarn/UI/FPSLabel.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn::UI {

std::string FPSLabel::GetText() {
    const float frame = Engine::Time::RealDelta();
    // Keeps the division below from a zero divisor; a frame of 0.02 gives 50.
    if (!(frame > 0)) return "0";
    return Engine::Text::Format("{0}", Tarn::Utilities::TarnMath::Round(1.0f / frame));
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::FPSLabel, Tarn::UI::LabelBase)
