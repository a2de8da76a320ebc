#pragma once
#include "Engine/Core/Ptr.h"
#include "Tarn/UI/FillBarBase.h"

namespace Tarn {
class Player;
class Finish;
}  // namespace Tarn

namespace Tarn::UI {

// The player's progress along z from where it stood at the bar's first frame to the finish,
// clamped to [0, 1]: a finish at the start reads full, a missing player or finish empty.
class PlayerToFinishFillBar : public FillBarBase {
public:
    static void Reflect(Engine::TypeBuilder<PlayerToFinishFillBar>& t);

    Engine::Ptr<Tarn::Player> _player;
    Engine::Ptr<Tarn::Finish> _finish;

    void OnFirstFrame() override;

protected:
    float Calculate() override;

private:
    float _startZ = 0;
};

}  // namespace Tarn::UI
