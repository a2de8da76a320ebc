#pragma once
#include "Engine/Content/AuthoredEvent.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "Engine/Math/Vec2.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Common {

// Raises `action` once, a random time after the first frame: uniform between `delay`.x and
// `delay`.y seconds of game time (a negative draw waits nothing).
class DoActionOnStart : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<DoActionOnStart>& t);

    Engine::AuthoredEvent action;
    Engine::Vec2 delay;

    void OnFirstFrame() override;

private:
    Engine::Routine RaiseLater();
};

}  // namespace Tarn::Common
