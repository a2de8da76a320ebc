/*
 * Polls the P key every frame and looks the sequence up anew at each press, so a missing one is
 * simply ignored.
 */
#include "Tarn/Utilities/PlayFeedbackOnKey.h"

#include "Engine/Core/Register.h"
#include "Engine/Input/Input.h"
#include "Engine/Services/FeedbackSequence.h"

namespace Tarn {

void PlayFeedbackOnKey::OnFrame() {
    if (!Engine::Input::KeyPressed(Engine::Key::P)) return;
    if (auto* sequence = Get<Engine::FeedbackSequence>()) sequence->Play();
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::PlayFeedbackOnKey, Tarn::Utilities::SmartScript)
