/*
 * Registers a component whose one field lets a scene hold a reference to its finish object; it has
 * no behaviour of its own.
 */
#include "Tarn/Core/SceneContext.h"

#include "Engine/Core/Register.h"
#include "Tarn/Gameplay/Finish.h"

namespace Tarn::Utilities {

void SceneContext::Reflect(Engine::TypeBuilder<SceneContext>& t) { t.Field("finish", &SceneContext::finish, "the level's finish; nothing in the framework reads it"); }

}  // namespace Tarn::Utilities

ENGINE_REGISTER(Tarn::Utilities::SceneContext, Engine::Component)
