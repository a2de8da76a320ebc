#include "Tarn/UI/FlyingUISpawner.h"

#include "Engine/Core/Register.h"

ENGINE_REGISTER(Tarn::FlyingUISpawner, Tarn::Utilities::SmartScript)
