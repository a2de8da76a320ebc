#pragma once
#include "Tarn/Core/SingletonData.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::UI {

// Tuning of the UI kit, loaded once from the resource "UISettings".
class UISettings : public Tarn::Utilities::SingletonData<UISettings> {
public:
    static void Reflect(Engine::TypeBuilder<UISettings>& t);

    float winWindowOpenDelay = 1;   // seconds
    float loseWindowOpenDelay = 1;  // seconds
};

}  // namespace Tarn::UI
