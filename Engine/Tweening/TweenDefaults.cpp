/*
 * Registers the settings asset with the engine and gives reflection the names and members of its
 * three fields.
 */
#include "Engine/Tweening/TweenDefaults.h"

#include "Engine/Core/Register.h"

namespace Engine::Tweening {

void TweenDefaults::Reflect(TypeBuilder<TweenDefaults>& t) {
    t.Field("defaultEase", &TweenDefaults::defaultEase)
        .Field("autoPlay", &TweenDefaults::autoPlay)
        .Field("autoKill", &TweenDefaults::autoKill);
}

}  // namespace Engine::Tweening

ENGINE_REGISTER(Engine::Tweening::TweenDefaults, Engine::Asset)
