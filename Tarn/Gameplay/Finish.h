#pragma once
#include "Engine/Core/Ptr.h"
#include "Tarn/Gameplay/OnceObjectInteractor.h"
#include "Tarn/Gameplay/Player.h"

namespace Tarn {

// The level's finish line: the first touch of the player pushes a new WinState (safely false)
// onto the scene's state machine, found or created through FindLazy, then switches
// `_activateOnWin` on (it may be empty). Later touches do nothing.
class Finish : public OnceObjectInteractor<Tarn::Player> {
public:
    static void Reflect(Engine::TypeBuilder<Finish>& t);

    Engine::Ptr<Engine::SceneObject> _activateOnWin;

protected:
    void OnInteract(Tarn::Player& player) override;
};

}  // namespace Tarn
