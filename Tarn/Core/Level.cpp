#include "Tarn/Core/Level.h"

#include "Engine/Core/Register.h"

ENGINE_REGISTER(Tarn::Gameplay::Level, Tarn::Core::GameStateMachineUser)
