/*
 * Pays out a picked coin: Collectable::Pick calls OnPick, which adds the cost to the stored total
 * and then shows the effect.
 */
#include "Tarn/Gameplay/Coin.h"

#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

namespace Tarn::Gameplay {

void Coin::Reflect(Engine::TypeBuilder<Coin>& t) {
    t.Field("_cost", &Coin::_cost, "money added to the player's total on pick-up").Field("_pickEffect", &Coin::_pickEffect, "object switched on at pick-up (empty: none)");
}

void Coin::OnPick(Engine::SceneObject* /*owner*/) {
    Tarn::Databases::GameProgressionDatabase* db = Tarn::Utilities::CommonGameplayFacade::_db();
    // By now Pick has marked the coin and scheduled its removal, so this error does not make it
    // available again.
    if (!db)
        throw Engine::NullHandleError("Coin " + sceneObject().name() + " found no GameProgressionDatabase to add " +
                                      std::to_string(_cost) + " money to");
    // The cost is converted by Coins and joined to the current total by AddCoins; the result is
    // stored with a single SetValue. The effect comes after it, so an exception here leaves the
    // effect off.
    db->Money.SetValue(db->AddCoins(db->Money.Value(), db->Coins(_cost)));
    if (Engine::SceneObject* effect = _pickEffect.Get()) effect->SetActive(true);
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::Coin, Tarn::Gameplay::Collectable)
