/*
 * Registers the player type with the engine as a Unit.
 */
#include "Tarn/Gameplay/Player.h"

#include "Engine/Core/Register.h"

ENGINE_REGISTER(Tarn::Player, Tarn::Unit)
