/*
 * Adds no behaviour of its own; it only registers the marker type.
 */
#include "Tarn/Core/MainCameraMark.h"

#include "Engine/Core/Register.h"

ENGINE_REGISTER(Tarn::Utilities::MainCameraMark, Tarn::Utilities::SmartScript)
