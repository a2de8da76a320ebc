/*
 * Registers the marker component with the engine; it adds no behaviour.
 */
#include "Tarn/Gameplay/Unit.h"

#include "Engine/Core/Register.h"

ENGINE_REGISTER(Tarn::Unit, Tarn::Utilities::SmartScript)
