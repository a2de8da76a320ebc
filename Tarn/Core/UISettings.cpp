/*
 * Publishes the two window delays to reflection by name and registers the settings as an asset;
 * each delay starts at one second.
 */
#include "Tarn/Core/UISettings.h"

#include "Engine/Core/Register.h"

namespace Tarn::UI {

void UISettings::Reflect(Engine::TypeBuilder<UISettings>& t) {
    t.Field("winWindowOpenDelay", &UISettings::winWindowOpenDelay, "seconds from the win to the win window")
        .Field("loseWindowOpenDelay", &UISettings::loseWindowOpenDelay, "seconds from the loss to the lose window");
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::UISettings, Engine::Asset)
