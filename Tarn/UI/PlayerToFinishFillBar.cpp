/*
 * Takes the player's starting z once on the first frame, then computes the fill from the current
 * positions whenever Calculate is called.
 */
#include "Tarn/UI/PlayerToFinishFillBar.h"

#include <cmath>

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Math/MathUtil.h"
#include "Tarn/Gameplay/Finish.h"
#include "Tarn/Gameplay/Player.h"

namespace Tarn::UI {

void PlayerToFinishFillBar::Reflect(Engine::TypeBuilder<PlayerToFinishFillBar>& t) {
    t.Field("_player", &PlayerToFinishFillBar::_player, "player whose progress is shown; found in the scene on the first frame, an authored value is replaced").Field("_finish", &PlayerToFinishFillBar::_finish, "finish the progress runs to; found in the scene on the first frame, an authored value is replaced");
}

void PlayerToFinishFillBar::OnFirstFrame() {
    _player = Engine::Scene::FindFirst<Tarn::Player>();
    _finish = Engine::Scene::FindFirst<Tarn::Finish>();
    if (Tarn::Player* player = _player.Get()) _startZ = player->transform().position().z;
}

float PlayerToFinishFillBar::Calculate() {
    Tarn::Player* player = _player.Get();
    Tarn::Finish* finish = _finish.Get();
    if (!player || !finish) return 0;
    const float span = finish->transform().position().z - _startZ;
    // Start and finish at practically the same z would make the division below blow up, so the bar
    // counts as full.
    if (std::abs(span) < 1e-5f) return 1;
    // The signed span also serves levels that run towards negative z: start 0, finish -50 and
    // player -10 give -10 / -50 = 0.2. A player behind the start clamps to 0.
    return Engine::Math::Clamp01((player->transform().position().z - _startZ) / span);
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::PlayerToFinishFillBar, Tarn::UI::FillBarBase)
