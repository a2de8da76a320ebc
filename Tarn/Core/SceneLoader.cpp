#include "Tarn/Core/SceneLoader.h"

#include "Engine/Core/Register.h"

ENGINE_REGISTER(Tarn::Core::SceneLoader, Engine::Component)
