#pragma once
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"
#include "Tarn/UI/TarnButton.h"

namespace Engine {
class UiRect;
class UiText;
}  // namespace Engine

namespace Tarn::UI {

// A button whose face sinks onto its base while pressed: the face (and the text) move to the
// base's place and the base is hidden until the release.
class SpriteButton : public TarnButton {
public:
    static void Reflect(Engine::TypeBuilder<SpriteButton>& t);

    Engine::Ptr<Engine::UiRect> foreground;
    Engine::Ptr<Engine::UiRect> background;
    Engine::Ptr<Engine::UiText> text;
    Engine::Vec3 releasePosition;
    Engine::Vec3 pressPosition;
    Engine::Ptr<Engine::UiRect> textRect;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetPressed();
    void SetReleased();
};

}  // namespace Tarn::UI
