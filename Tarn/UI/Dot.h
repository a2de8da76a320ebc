#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
class SceneObject;
}  // namespace Engine

namespace Tarn::UI {

// One pip of a row: shows its on body when filled, its off body when empty, and bounces the
// body it shows unless the pip is younger than 0.1 s of game time (or has not had its first
// frame yet), so a row drawn at start does not bounce as a whole.
class Dot : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Dot>& t);

    Engine::Ptr<Engine::SceneObject> _onBody;
    Engine::Ptr<Engine::SceneObject> _offBody;
    float _timeSinceStart = 0;

    void SetIsFilled(bool value);

    void OnFirstFrame() override;

private:
    bool _started = false;
};

}  // namespace Tarn::UI
