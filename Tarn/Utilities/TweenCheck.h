#pragma once
#include "Engine/Core/Ptr.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Tarn::Animations {
class TarnAnimation;
}

namespace Tarn {

// A hand test of two tween animations: Up (Up Arrow or W) replays `_positive`, Down (Down
// Arrow or S) replays `_negative`, each after killing both; every update of `_positive` writes
// "..." to the log.
class TweenCheck : public Tarn::Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<TweenCheck>& t);

    Engine::Ptr<Tarn::Animations::TarnAnimation> _positive;
    Engine::Ptr<Tarn::Animations::TarnAnimation> _negative;

    void OnEnabled() override;
    void OnFrame() override;

private:
    void KillBoth();
};

}  // namespace Tarn
