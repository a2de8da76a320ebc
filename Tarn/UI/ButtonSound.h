#pragma once
#include <string>

#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Plays an event sound (TarnSound) whenever the button on its object is clicked: the engine's
// UiButton or a TarnButton.
class ButtonSound : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<ButtonSound>& t);

    std::string cue = "Click";

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Clicked();
};

}  // namespace Tarn
