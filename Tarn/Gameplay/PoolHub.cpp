#include "Tarn/Gameplay/PoolHub.h"

#include "Engine/Core/Register.h"

ENGINE_REGISTER(Tarn::PoolHub, Tarn::Utilities::SmartScript)
