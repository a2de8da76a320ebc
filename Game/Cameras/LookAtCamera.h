#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// Keeps the object's forward axis pointed at the main camera (world up as up), e.g. for labels
// and bars that must face the player. It turns every frame, and once more just before drawing,
// after the cameras and the moving objects have taken their places for the frame: what is drawn
// faces the camera exactly, also on the frame the object appears.
class LookAtCamera : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<LookAtCamera>& t);

    void Turn();

    void OnFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
};
