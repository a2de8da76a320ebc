/*
 * Registers UISettings as an engine asset and exposes the win and lose window delays to reflection
 * by name.
 */
#include "Tarn/Core/UISettings.h"

#include "Engine/Core/Register.h"

namespace Tarn::UI {

void UISettings::Reflect(Engine::TypeBuilder<UISettings>& t) {
    t.Field("winWindowOpenDelay", &UISettings::winWindowOpenDelay)
        .Field("loseWindowOpenDelay", &UISettings::loseWindowOpenDelay);
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::UISettings, Engine::Asset)
