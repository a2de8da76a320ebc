/*
 * Registers Enemy with the engine as a type derived from Unit.
 */
#include "Tarn/Gameplay/Enemy.h"

#include "Engine/Core/Register.h"

ENGINE_REGISTER(Tarn::Enemy, Tarn::Unit)
