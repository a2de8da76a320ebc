/*
 * Wraps the object's UI text and world-space text in a common label type, checks that there is
 * something to write and something to write into, then draws a phrase for each label present.
 */
#include "Tarn/UI/RandomPhraseLabel.h"

#include "Engine/Core/Error.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/UiText.h"
#include "Engine/UI/WorldText.h"
#include "Tarn/UI/TextLabel.h"
#include "Tarn/Utilities/EnumerableSugar.h"

namespace Tarn::UI {

void RandomPhraseLabel::Reflect(Engine::TypeBuilder<RandomPhraseLabel>& t) {
    t.Field("_phrases", &RandomPhraseLabel::_phrases, "texts drawn from with equal chance on the first frame; must not be empty");
}

void RandomPhraseLabel::OnFirstFrame() {
    const TextLabel labels[] = {TextLabel(Get<Engine::UiText>()), TextLabel(Get<Engine::WorldText>())};
    // One of the two text components is enough; only an object with neither fails.
    if (!labels[0] && !labels[1]) throw Engine::NullHandleError("text wanted to have default font");
    // Checked before any label changes, so a failure leaves both as authored.
    if (Tarn::Utilities::EnumerableSugar::IsNullOrEmpty(_phrases))
        throw Engine::EmptyError(Tarn::Utilities::EnumerableSugar::kEmptyArrayMessage);
    // The draw sits inside the loop, so two labels may differ. With three phrases the index is 0,
    // 1 or 2.
    for (const TextLabel& label : labels)
        if (label) label.SetText(_phrases[size_t(Engine::Random::Range(0, int(_phrases.size())))]);
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::RandomPhraseLabel, Engine::Component)
