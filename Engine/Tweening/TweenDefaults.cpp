/*
 * Makes the three default settings readable from content by field name and registers the type as
 * an asset, so the tween module can load it by name.
 */
#include "Engine/Tweening/TweenDefaults.h"

#include "Engine/Core/Register.h"

namespace Engine::Tweening {

void TweenDefaults::Reflect(TypeBuilder<TweenDefaults>& t) {
    t.Field("defaultEase", &TweenDefaults::defaultEase, "ease of every new tween unless it sets one")
        .Field("autoPlay", &TweenDefaults::autoPlay, "new tweens play by themselves from the next update")
        .Field("autoKill", &TweenDefaults::autoKill, "completed tweens are killed (off: they stay alive to be restarted)");
}

}  // namespace Engine::Tweening

ENGINE_REGISTER(Engine::Tweening::TweenDefaults, Engine::Asset)
