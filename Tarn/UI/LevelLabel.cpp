/*
 * Reads the count of passed levels from the progression database each time the text is asked for,
 * so no subscription or cached number is kept here.
 */
#include "Tarn/UI/LevelLabel.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Text.h"
#include "Tarn/Core/LazySugar.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

namespace Tarn::UI {

std::string LevelLabel::GetText() {
    auto* db = Tarn::Utilities::LazySugar::FindLazy<Tarn::Databases::GameProgressionDatabase>();
    if (!db) throw Engine::NullHandleError("LevelLabel found no GameProgressionDatabase.");
    // With 4 levels passed the label reads "5".
    return Engine::Text::Format("{0}", db->PassedLevels.Value() + 1);
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::LevelLabel, Tarn::UI::LabelBase)
