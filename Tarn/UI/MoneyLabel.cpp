/*
 * Lends the progression database's live money value to the base label and formats amounts for it.
 */
#include "Tarn/UI/MoneyLabel.h"

#include "Engine/Core/Register.h"
#include "Tarn/Core/LazySugar.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

namespace Tarn::UI {

void MoneyLabel::Reflect(Engine::TypeBuilder<MoneyLabel>& t) { t.Field("_useDollarPostfix", &MoneyLabel::_useDollarPostfix, "write \"$\" after the amount"); }

BorrowedValue<int64_t> MoneyLabel::FindTrackable() {
    auto* db = Tarn::Utilities::LazySugar::FindLazy<Tarn::Databases::GameProgressionDatabase>();
    if (!db) return {};
    // The database goes along as the owner of the borrowed value; without one, an empty value is
    // returned.
    return {&db->Money, db};
}

std::string MoneyLabel::ValueToText(int64_t value) {
    // An amount of 250 reads "250$", or "250" with the postfix switched off.
    return Engine::Text::Number(value) + (_useDollarPostfix ? "$" : "");
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::MoneyLabel, Tarn::UI::TrackableValueUI<int64_t>)
