#include "Tarn/UI/BunchFlyingUIData.h"

#include "Engine/Core/Register.h"

ENGINE_REGISTER(Tarn::UI::BunchFlyingUIData, Engine::Asset)
