#include "Tarn/Databases/GameProgressionDatabase.h"

#include "Engine/Core/Register.h"

ENGINE_REGISTER(Tarn::Databases::GameProgressionDatabase, Tarn::Core::GameStateMachineUser)
