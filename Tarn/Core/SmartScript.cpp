/*
 * Registers SmartScript with the engine as a kind of Component.
 */
#include "Tarn/Core/SmartScript.h"

#include "Engine/Core/Register.h"

ENGINE_REGISTER(Tarn::Utilities::SmartScript, Engine::Component)
