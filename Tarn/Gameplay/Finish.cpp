/*
 * Registers the finish line with the engine as a SmartScript.
 */
#include "Tarn/Gameplay/Finish.h"

#include "Engine/Core/Register.h"

ENGINE_REGISTER(Tarn::Finish, Tarn::Utilities::SmartScript)
