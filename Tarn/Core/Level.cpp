#include "Tarn/Core/Level.h"

#include "Engine/Core/Register.h"

namespace Tarn::Gameplay {

void Level::Reflect(Engine::TypeBuilder<Level>& t) { t.Field("_sceneNumber", &Level::_sceneNumber); }

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::Level, Tarn::Core::GameStateMachineUser)
