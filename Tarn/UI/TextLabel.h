#pragma once
#include <string>

#include "Engine/Core/Ptr.h"

namespace Engine {
class Component;
class SceneObject;
class UiText;
class WorldText;
}  // namespace Engine

namespace Tarn::UI {

// A text label of either kind the engine has, a UI text or a world-space text, so that the
// labels of the kit treat both alike. Empty when given anything else, or once the text is gone.
class TextLabel {
public:
    TextLabel() = default;
    explicit TextLabel(Engine::Component* text);
    explicit TextLabel(Engine::UiText* text);
    explicit TextLabel(Engine::WorldText* text);

    // Whether the component is a text label of either kind.
    static bool IsText(const Engine::Component* component);

    explicit operator bool() const;
    std::string text() const;
    // Does nothing on an empty label.
    void SetText(std::string text) const;

private:
    Engine::Ptr<Engine::UiText> _ui;
    Engine::Ptr<Engine::WorldText> _world;
};

}  // namespace Tarn::UI
